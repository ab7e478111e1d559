#pragma once

#include "engine/app/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Vector.h"
#include "engine/display/DisplayDevice.h"
#include "engine/draw/DrawDevice.h"
#include "engine/tasks/Steps.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;
struct _SDL_GameController;
struct SDL_Renderer;

namespace Engine::UI {
class EventSystem;
}

namespace Engine::Draw {
class Texture;
}

namespace Engine::Sdl {

class SdlDrawListRenderer;

// What the window's events said since the last pump, besides the pointer.
struct WindowEvents {
    bool quitRequested = false;
    // The game's keys that went down, in order (a key held down counts once): Escape or a
    // phone's Back button (SDL's AC_BACK) or a controller's B; Tab, Shift+Tab, the arrows or a
    // controller's D-pad; Enter (either one) or a controller's A; Space.
    std::vector<Key> keys;
    // The window's picture was lost (uncovered, restored, its renderer's textures reset): the
    // next frame must draw even if nothing changed.
    bool pictureLost = false;
};

// A desktop window with an SDL renderer: resizable, high-DPI aware, presenting in step with the
// screen's refresh. It draws the frame's draw list, answers as the display (size, full screen,
// resolutions) and feeds the primary pointer to an event system: the left mouse button and the
// first finger that touches the window (the mouse events SDL makes up from touches are ignored,
// so a touch counts once), and the wheel. Game controllers are opened as they are plugged in.
class SdlWindow : public Draw::DrawDevice, public DisplayDevice {
public:
    // `width` and `height` in window points. When no window can be opened (no display), IsOpen()
    // is false and Error() says why. What goes wrong later is written to `log`.
    SdlWindow(const std::string& title, int width, int height, Log log);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool IsOpen() const { return window != nullptr && renderer != nullptr; }
    const std::string& Error() const { return error; }
    // Handles the window's pending events; pointer events go to `events` when given.
    WindowEvents PumpEvents(UI::EventSystem* events);
    // Sleeps until an event is pending or `seconds` have passed, whichever is first; the event
    // stays for PumpEvents.
    void WaitForEvents(double seconds);

    // Shows the image as the window's icon; false (and a log line) when SDL cannot take it.
    bool SetIcon(const Draw::Texture& image);
    // The refresh rate of the screen the window is on, in hertz; 0 when SDL does not know it.
    int RefreshRate() const;

    // The output in pixels (the drawable size, which differs from the window size on high
    // density screens), as measured when the events were last pumped or the size was set.
    int Width() const override;
    int Height() const override;
    void Draw(const Draw::DrawList& list) override;
    void Prepare(const Draw::Texture& texture) override;
    // Makes ahead what the first Draw would make first, in steps (SdlDrawListRenderer::Prepare);
    // none without a renderer. The window must outlive them.
    Steps PrepareToDraw();

    bool FullScreen() const override;
    void SetFullScreen(bool value) override;
    std::vector<Resolution> Resolutions() const override;
    void SetResolution(int width, int height, bool fullScreen) override;

private:
    Vector2 FingerPosition(float x, float y) const;
    // Asking the renderer is not cheap in a browser, and the frame asks often.
    void MeasureOutput();

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlDrawListRenderer> drawer;
    Log log;
    std::string error;
    bool videoStarted = false;
    bool controllersStarted = false;
    std::vector<_SDL_GameController*> controllers;
    // The finger that acts as the primary pointer while it touches the window.
    std::optional<std::int64_t> primaryFinger;
    int outputWidth = 0;
    int outputHeight = 0;
};

} // namespace Engine::Sdl
