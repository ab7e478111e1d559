#pragma once

#include "engine/display/DisplayDevice.h"

namespace Engine {

// The screen of the running program: its size in pixels, the resolutions it supports and the
// full-screen flag. A backend installs its device; until then (and in tests) the fixed display
// answers, 1920x1080 windowed unless told otherwise.
class Display {
public:
    static int Width();
    static int Height();
    static bool FullScreen();
    static void SetFullScreen(bool value);
    static std::vector<Resolution> Resolutions();
    static void SetResolution(int width, int height, bool fullScreen);

    // nullptr goes back to the fixed display. The device must outlive its installation.
    static void Install(DisplayDevice* device);
    static FixedDisplay& Fixed();
};

} // namespace Engine
