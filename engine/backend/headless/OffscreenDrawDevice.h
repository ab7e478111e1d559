#pragma once

#include "engine/core/Log.h"
#include "engine/draw/Color32.h"
#include "engine/draw/DrawDevice.h"

#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Renderer;

namespace Engine::Sdl {
class SdlDrawListRenderer;
}

namespace Engine::Headless {

// Draws the frame's draw list into a surface in memory, with SDL's software renderer and no
// display, for screenshots of headless runs and tests.
class OffscreenDrawDevice : public Draw::DrawDevice {
public:
    // Failures are written to `log`.
    OffscreenDrawDevice(int width, int height, Log log);
    ~OffscreenDrawDevice() override;
    OffscreenDrawDevice(const OffscreenDrawDevice&) = delete;
    OffscreenDrawDevice& operator=(const OffscreenDrawDevice&) = delete;

    int Width() const override { return width; }
    int Height() const override { return height; }
    void Draw(const Draw::DrawList& list) override;
    // Whether Draw draws (it does unless told otherwise): a run that looks at few of its frames
    // skips drawing the others, and the surface keeps the last frame drawn.
    void SetDrawing(bool drawing) { this->drawing = drawing; }

    // The drawn colour at a pixel (x right, y down); transparent black outside the surface.
    Draw::Color32 PixelAt(int x, int y) const;
    // Writes the surface as a PNG file; false (and a log line) when that fails.
    bool SavePng(const std::string& file) const;

private:
    int width;
    int height;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool drawing = true;
    Log log;
    std::unique_ptr<Sdl::SdlDrawListRenderer> drawer;
};

} // namespace Engine::Headless
