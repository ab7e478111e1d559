#pragma once

#include "engine/display/DisplayDevice.h"
#include "engine/ui/DrawDevice.h"

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace Engine::UI {
class EventSystem;
}

namespace Engine::Sdl {

class SdlDrawListRenderer;

// What the window's events said since the last pump, besides the pointer.
struct WindowEvents {
    bool quitRequested = false;
    // The Escape key (a phone's Back button) went down.
    bool escapePressed = false;
};

// A desktop window with an SDL renderer: it draws the frame's draw list, answers as the display
// (size, full screen, resolutions) and feeds the primary pointer to an event system.
class SdlWindow : public UI::DrawDevice, public DisplayDevice {
public:
    SdlWindow(const std::string& title, int width, int height);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool IsOpen() const { return window != nullptr && renderer != nullptr; }
    // Handles the window's pending events; pointer events go to `events` when given.
    WindowEvents PumpEvents(UI::EventSystem* events);

    // The output in pixels (the drawable size, which differs from the window size on high
    // density screens).
    int Width() const override;
    int Height() const override;
    void Draw(const UI::DrawList& list) override;

    bool FullScreen() const override;
    void SetFullScreen(bool value) override;
    std::vector<Resolution> Resolutions() const override;
    void SetResolution(int width, int height, bool fullScreen) override;

private:
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlDrawListRenderer> drawer;
};

} // namespace Engine::Sdl
