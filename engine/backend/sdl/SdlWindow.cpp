/*
 * Opens an SDL window with a renderer, turns SDL's event queue into keys, flags and pointer calls,
 * and hands draw lists to a SdlDrawListRenderer before presenting them. The constructor returns at
 * the first step that fails and leaves the later members null, so the methods that need the
 * window, renderer or drawer test for null first. The output size is cached by MeasureOutput, and
 * Width, Height and the pointer positions are all worked out from that cache. Code that changes
 * the size therefore has to measure again, as PumpEvents, SetFullScreen and SetResolution do.
 */
#include "engine/backend/sdl/SdlWindow.h"

#include "engine/backend/sdl/SdlDrawListRenderer.h"
#include "engine/draw/Texture.h"
#include "engine/ui/EventSystem.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace Engine::Sdl {

namespace {

// The modifiers matter for Tab alone, which Shift turns into a key of its own. A key without a
// meaning here gives nullopt, and PumpEvents then drops the event.
std::optional<Key> KeyOf(SDL_Keycode code, Uint16 modifiers) {
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return Key::Escape;
    case SDLK_TAB:
        return (modifiers & KMOD_SHIFT) != 0 ? Key::ShiftTab : Key::Tab;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_SPACE:
        return Key::Space;
    default:
        return std::nullopt;
    }
}

// Buttons map to the same keys as the keyboard, so whoever reads WindowEvents::keys cannot tell a
// controller from a keyboard and needs no code for it.
std::optional<Key> ControllerKeyOf(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return Key::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return Key::Right;
    case SDL_CONTROLLER_BUTTON_A:
        return Key::Enter;
    case SDL_CONTROLLER_BUTTON_B:
        return Key::Escape;
    default:
        return std::nullopt;
    }
}

} // namespace

SdlWindow::SdlWindow(const std::string& title, int width, int height, Log log)
    : log(std::move(log)) {
    // Hints are read when video starts: sharp output on scaled Windows screens, and the Back
    // button of Android phones arrives as a key instead of closing the program.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    // The loop reads the events until none is left; a sentinel event each pump is only work.
    SDL_SetHint(SDL_HINT_POLL_SENTINEL, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return;
    }
    // SDL counts the starts of a subsystem, so each successful start is remembered and matched by
    // one quit in the destructor, even when a later step here fails.
    videoStarted = true;
    // Controllers are a nicety: without them (an SDL built without, as the browser's is) the
    // keyboard and the pointer work as ever, so their absence is not worth a line of the log.
    controllersStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // Without a display SDL falls back to drivers that draw into memory; those open "windows"
    // nobody sees, so they are used only when asked for by name (as tests do).
    std::string driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // The hint may name several drivers separated by commas, so it is searched rather than
    // compared. With the hint unset and the driver "dummy" this is an error; with the hint
    // "offscreen,dummy" the same driver is accepted. On the error path the window stays null, so
    // IsOpen() is false.
    if ((driver == "offscreen" || driver == "dummy") &&
        (asked == nullptr || std::string(asked).find(driver) == std::string::npos)) {
        error = "no video device that shows windows, only the " + driver + " driver";
        return;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#ifdef __EMSCRIPTEN__
    // The browser's renderer is WebGL's: a window made for it at once is not made again by the
    // renderer, which would size the canvas (and so its drawing buffer) twice more.
    flags |= SDL_WINDOW_OPENGL;
#endif
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                              height, flags);
    if (window == nullptr) {
        error = SDL_GetError();
        return;
    }
    // The index -1 lets SDL take the first render driver that supports the flags. If no
    // accelerated one can be made, the software renderer is tried before giving up.
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        error = SDL_GetError();
        return;
    }
    // `this->log` is needed because the plain name means the parameter, which was moved from in
    // the initializer list.
    drawer = std::make_unique<SdlDrawListRenderer>(renderer, this->log);
    MeasureOutput();
}

// The sizes are zeroed first, so without a renderer Width() and Height() answer 0 rather than a
// stale size.
void SdlWindow::MeasureOutput() {
    outputWidth = 0;
    outputHeight = 0;
    if (renderer != nullptr) {
        SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    }
}

SdlWindow::~SdlWindow() {
    // Controllers are closed while their subsystem still runs; quitting it first would leave these
    // pointers dangling.
    for (SDL_GameController* controller : controllers) {
        SDL_GameControllerClose(controller);
    }
    if (controllersStarted) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    // The drawer was built on the renderer, so it goes first. Left to the member destructors it
    // would be destroyed after this body, when the renderer is already gone.
    drawer.reset();
    if (renderer != nullptr) {
        SDL_DestroyRenderer(renderer);
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
    }
    if (videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

WindowEvents SdlWindow::PumpEvents(UI::EventSystem* events) {
    WindowEvents result;
    MeasureOutput();
    // Mouse positions come in window points; the output may have more pixels than that.
    float pointScale = 1;
    if (window != nullptr) {
        int points = 0;
        int unused = 0;
        SDL_GetWindowSize(window, &points, &unused);
        if (points > 0) {
            // Example: a window 800 points wide with an output of 1600 pixels gives a scale of 2,
            // so a click at point 100 lands on pixel 200. The horizontal ratio serves both axes.
            // The scale stays 1 when the window reports no width.
            pointScale = static_cast<float>(Width()) / static_cast<float>(points);
        }
    }
    auto at = [pointScale](int x, int y) {
        return Vector2{static_cast<float>(x) * pointScale, static_cast<float>(y) * pointScale};
    };
    SDL_Event event;
    // The queue is emptied even when `events` is null; the pointer events are then discarded, not
    // kept for a later call.
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_QUIT:
            result.quitRequested = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_RESTORED ||
                event.window.event == SDL_WINDOWEVENT_SHOWN) {
                result.pictureLost = true;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            result.pictureLost = true;
            break;
        case SDL_KEYDOWN:
            if (std::optional<Key> key = KeyOf(event.key.keysym.sym, event.key.keysym.mod);
                key && event.key.repeat == 0) {
                result.keys.push_back(*key);
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device `which` is a device index, while for a removed one it is an
            // instance ID. That is why the removal below asks each open controller for its ID
            // instead of storing this number. A controller that fails to open is not listed.
            if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
                controllers.push_back(controller);
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Closing and erasing happen together, so the destructor cannot close the same
            // controller a second time.
            std::erase_if(controllers, [&](SDL_GameController* controller) {
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) !=
                    event.cdevice.which) {
                    return false;
                }
                SDL_GameControllerClose(controller);
                return true;
            });
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (std::optional<Key> key = ControllerKeyOf(event.cbutton.button)) {
                result.keys.push_back(*key);
            }
            break;
        case SDL_MOUSEMOTION:
            if (events != nullptr && event.motion.which != SDL_TOUCH_MOUSEID) {
                events->Move(at(event.motion.x, event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (events != nullptr && event.button.button == SDL_BUTTON_LEFT &&
                event.button.which != SDL_TOUCH_MOUSEID) {
                events->Press(at(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (events != nullptr && event.button.button == SDL_BUTTON_LEFT &&
                event.button.which != SDL_TOUCH_MOUSEID) {
                events->Release(at(event.button.x, event.button.y));
            }
            break;
        case SDL_FINGERDOWN:
            // The first finger down claims the pointer, and others are ignored until it lifts. A
            // touch has no motion leading up to it, so the pointer is moved to the spot before it
            // is pressed there.
            if (events != nullptr && !primaryFinger) {
                primaryFinger = event.tfinger.fingerId;
                Vector2 position = FingerPosition(event.tfinger.x, event.tfinger.y);
                events->Move(position);
                events->Press(position);
            }
            break;
        case SDL_FINGERMOTION:
            // An empty optional equals no finger ID, so motion is ignored while no finger holds
            // the pointer.
            if (events != nullptr && primaryFinger == event.tfinger.fingerId) {
                events->Move(FingerPosition(event.tfinger.x, event.tfinger.y));
            }
            break;
        case SDL_FINGERUP:
            if (events != nullptr && primaryFinger == event.tfinger.fingerId) {
                // A second finger still resting on the window does not take over; the pointer is
                // free until the next finger goes down.
                primaryFinger.reset();
                events->Release(FingerPosition(event.tfinger.x, event.tfinger.y));
            }
            break;
        case SDL_MOUSEWHEEL:
            if (events != nullptr && event.wheel.which != SDL_TOUCH_MOUSEID) {
                int x = 0;
                int y = 0;
                // The position is asked of SDL separately, in window points, so it goes through
                // the same scaling as the other mouse events. The precise amounts keep the
                // fractions of a notch that smooth wheels and touchpads send.
                SDL_GetMouseState(&x, &y);
                events->Wheel(at(x, y), Vector2{event.wheel.preciseX, event.wheel.preciseY});
            }
            break;
        default:
            break;
        }
    }
    // A resize among the events counts from this frame on.
    MeasureOutput();
    return result;
}

void SdlWindow::WaitForEvents(double seconds) {
    // Rounded up: a wait of no milliseconds would come back at once and spin.
    const auto milliseconds = static_cast<int>(std::ceil(std::max(seconds, 0.0) * 1000));
    // Passing null instead of an event is what leaves the event in the queue.
    SDL_WaitEventTimeout(nullptr, milliseconds);
}

// The result is already in output pixels, so the point scale of the mouse must not be applied to
// it. Example: x = 0.25 on an output 1600 pixels wide is 400.
Vector2 SdlWindow::FingerPosition(float x, float y) const {
    // Touches come as fractions of the window.
    return Vector2{x * static_cast<float>(Width()), y * static_cast<float>(Height())};
}

// The pixels are wrapped as they lie in the texture: four bytes each, in the order red, green,
// blue, alpha, with no padding between rows, hence a pitch of four times the width. The cast is
// there because SDL's parameter is not const.
bool SdlWindow::SetIcon(const Draw::Texture& image) {
    if (window == nullptr) {
        return false;
    }
    // SDL reads the pixels while it sets the icon; the surface only borrows them.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.Pixels().data()), image.Width(), image.Height(), 32,
        image.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon == nullptr) {
        log.Write("Cannot take the window icon \"" + image.Name() + "\": " + SDL_GetError());
        return false;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
    return true;
}

int SdlWindow::RefreshRate() const {
    SDL_DisplayMode mode;
    // SDL answers a negative index when it cannot tell the display; the first display is then
    // asked instead.
    int display = window != nullptr ? std::max(SDL_GetWindowDisplayIndex(window), 0) : 0;
    if (!videoStarted || SDL_GetCurrentDisplayMode(display, &mode) != 0) {
        return 0;
    }
    return mode.refresh_rate;
}

int SdlWindow::Width() const {
    return outputWidth;
}

int SdlWindow::Height() const {
    return outputHeight;
}

void SdlWindow::Draw(const Draw::DrawList& list) {
    if (drawer == nullptr) {
        return;
    }
    drawer->Draw(list);
    SDL_RenderPresent(renderer);
}

void SdlWindow::Prepare(const Draw::Texture& texture) {
    if (drawer != nullptr) {
        drawer->Prepare(texture);
    }
}

// Without a drawer the caller gets a default Steps, so it need not check whether the window
// opened.
Steps SdlWindow::PrepareToDraw() {
    return drawer != nullptr ? drawer->Prepare() : Steps();
}

bool SdlWindow::FullScreen() const {
    // SDL's desktop full screen flag contains this bit too, so either kind of full screen counts.
    return window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::SetFullScreen(bool value) {
    if (window != nullptr) {
        SDL_SetWindowFullscreen(window, value ? SDL_WINDOW_FULLSCREEN : 0);
        // Measured at once, so Width() and Height() need not wait for the next pump to follow the
        // switch.
        MeasureOutput();
    }
}

std::vector<Resolution> SdlWindow::Resolutions() const {
    std::vector<Resolution> resolutions;
    int display = window != nullptr ? SDL_GetWindowDisplayIndex(window) : 0;
    // On failure the count is negative and the loop below does not run, which gives an empty list.
    // With three modes it visits 2, 1, 0.
    int count = SDL_GetNumDisplayModes(std::max(display, 0));
    // SDL lists the largest first; the game expects the smallest first.
    for (int i = count - 1; i >= 0; --i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(std::max(display, 0), i, &mode) == 0) {
            resolutions.push_back({mode.w, mode.h, mode.refresh_rate});
        }
    }
    return resolutions;
}

void SdlWindow::SetResolution(int width, int height, bool fullScreen) {
    if (window == nullptr) {
        return;
    }
    if (fullScreen) {
        // The unknown format and the refresh rate of 0 leave both to SDL; only the size is asked
        // for. If no mode fits, the result is null and the window goes full screen with the
        // display mode it had before.
        SDL_DisplayMode wanted{SDL_PIXELFORMAT_UNKNOWN, width, height, 0, nullptr};
        SDL_DisplayMode closest;
        int display = std::max(SDL_GetWindowDisplayIndex(window), 0);
        if (SDL_GetClosestDisplayMode(display, &wanted, &closest) != nullptr) {
            SDL_SetWindowDisplayMode(window, &closest);
        }
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN);
    } else {
        // Full screen is left first, so that the size is applied to an ordinary window.
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowSize(window, width, height);
    }
    MeasureOutput();
}

} // namespace Engine::Sdl
