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

// Whether the browser asks for less motion (the prefers-reduced-motion media query).
bool PrefersReducedMotion();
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
// The language the game shows its texts in (a catalog's tag) and the one chosen in its settings
// ("" for the system's): the page says its own texts in the first at once, and keeps the second
// for its next start, when it speaks before the game does.
void PageLanguage(std::string_view shown, std::string_view chosen);
// The game asks to start again on what its data folder holds now: the page loads itself anew
// once every save has reached the browser's storage.
void PageRestart();

// Runs `letGo` when the page gives the game up to another tab that takes it over: the game stops
// at once (a hidden tab draws no frames to stop in) and its data goes to the storage; the page
// waits for that before it lets the other tab in.
void OnLetGo(std::function<void()> letGo);

// Runs `back` whenever the player asks to go back through the browser: the phone's Back button,
// which the page turns from a step back in its history into this.
void OnBack(std::function<void()> back);

// Runs `frame` in the browser's animation frames, until it returns a negative number; returns at
// once. Nothing waits: the browser drives the loop. What `frame` returns is how long the loop may
// rest before the next frame, in seconds: 0 asks for the next animation frame; more asks for
// none, and a timer of that length, any input on the page (pointer, touch, wheel, keys, a
// resize) or WakeMainLoop brings the next one. While the page is hidden (another tab, a locked
// phone, another app in front) the loop runs no frame and the sound is paused, and both go on
// where they were once the page shows again.
void RunMainLoop(std::function<double()> frame);

// Something outside the frames changed what the game shows (a file arrived): the loop runs its
// next frame at the next animation frame, even at rest.
void WakeMainLoop();

// Runs `step` again and again, each time in a task of its own between the page's other work,
// until it returns false: long work that can wait (a track decoded) never keeps a tap waiting
// for long. Steps of several calls take turns in the order they were given. While the loop's
// frames follow each other (something moves), one step runs after each frame; at rest, and
// before the loop runs, one after another.
void RunInPieces(std::function<bool()> step);

// Ends the loop RunMainLoop started: it runs no more frames (none at all when called from one).
void StopMainLoop();

// Hands each line of the engine log to the page (the "log" event), which writes it to the
// browser's console and keeps it for the tests.
class PageLogSink : public LogSink {
public:
    void Write(std::string_view line) override;
};

} // namespace Engine::Web
