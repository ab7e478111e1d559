#pragma once

#include "engine/core/Log.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Engine::Web {

// What the game tells the page it runs in, and asks of it. The page (tools/web/index.html)
// listens through Module.engineEvent(name, detail).

// The value of a parameter of the page's address ("?culture=de-DE"); empty when it has none.
std::string PageParameter(const std::string& name);

// A fresh seed for the game's random source, from the browser's crypto.getRandomValues.
std::uint32_t EntropySeed();

// The size of the game's canvas in CSS pixels (the window's points).
void CanvasSize(int& width, int& height);

// The game drew its first frame: the page takes its loading screen away.
void PageStarted();
// The game ended (its Quit): the page says so and offers to start again.
void PageEnded();
// The game cannot run; the page shows the reason.
void PageFailed(std::string_view reason);

// Runs `back` whenever the player asks to go back through the browser: the phone's Back button,
// which the page turns from a step back in its history into this.
void OnBack(std::function<void()> back);

// Runs `frame` once per display refresh, as the browser schedules it (requestAnimationFrame),
// until it returns false; returns at once. Nothing waits: the browser drives the loop.
void RunMainLoop(std::function<bool()> frame);

// Hands each line of the engine log to the page (the "log" event), which writes it to the
// browser's console and keeps it for the tests.
class PageLogSink : public LogSink {
public:
    void Write(std::string_view line) override;
};

} // namespace Engine::Web
