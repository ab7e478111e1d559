#pragma once

#include "engine/display/Resolution.h"

#include <vector>

namespace Engine {

// The screen as a backend knows it.
class DisplayDevice {
public:
    virtual ~DisplayDevice() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual bool FullScreen() const = 0;
    virtual void SetFullScreen(bool value) = 0;
    virtual std::vector<Resolution> Resolutions() const = 0;
    virtual void SetResolution(int width, int height, bool fullScreen) = 0;
};

// A screen that is whatever it is told: the display of headless runs and tests.
class FixedDisplay : public DisplayDevice {
public:
    int Width() const override { return width; }
    int Height() const override { return height; }
    bool FullScreen() const override { return fullScreen; }
    void SetFullScreen(bool value) override { fullScreen = value; }
    std::vector<Resolution> Resolutions() const override { return resolutions; }
    void SetResolution(int newWidth, int newHeight, bool newFullScreen) override {
        width = newWidth;
        height = newHeight;
        fullScreen = newFullScreen;
    }

    int width = 1920;
    int height = 1080;
    bool fullScreen = false;
    std::vector<Resolution> resolutions{{1920, 1080, 60}};
};

} // namespace Engine
