/*
 * Renders draw lists on the CPU into a 32-bit surface that can be read pixel by pixel or saved as
 * a PNG. The constructor builds surface, renderer and drawer in that order, and a failed step
 * leaves the later ones null. Draw then does nothing, while PixelAt and SavePng need only the
 * surface.
 */
#include "engine/backend/headless/OffscreenDrawDevice.h"

#include "engine/backend/sdl/SdlDrawListRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

namespace Engine::Headless {

OffscreenDrawDevice::OffscreenDrawDevice(int width, int height, Log log)
    : width(width), height(height), log(std::move(log)) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        this->log.Write(std::string("Cannot make an offscreen surface: ") + SDL_GetError());
        return;
    }
    renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        this->log.Write(std::string("Cannot make an offscreen renderer: ") + SDL_GetError());
        return;
    }
    drawer = std::make_unique<Sdl::SdlDrawListRenderer>(renderer, this->log);
}

OffscreenDrawDevice::~OffscreenDrawDevice() {
    // Torn down in reverse order of making: the drawer was given the renderer, which draws into
    // the surface.
    drawer.reset();
    if (renderer != nullptr) {
        SDL_DestroyRenderer(renderer);
    }
    if (surface != nullptr) {
        SDL_FreeSurface(surface);
    }
}

void OffscreenDrawDevice::Draw(const Draw::DrawList& list) {
    if (drawer == nullptr || !drawing) {
        return;
    }
    drawer->Draw(list);
    // SDL may batch render commands; presenting flushes them into the surface.
    SDL_RenderPresent(renderer);
}

Draw::Color32 OffscreenDrawDevice::PixelAt(int x, int y) const {
    if (surface == nullptr || x < 0 || y < 0 || x >= width || y >= height) {
        return {};
    }
    // The surface's pitch is in bytes and can exceed width * 4, so the row is found through a byte
    // pointer.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                      y * surface->pitch);
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    Uint8 a = 0;
    SDL_GetRGBA(row[x], surface->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

bool OffscreenDrawDevice::SavePng(const std::string& file) const {
    if (surface == nullptr) {
        return false;
    }
    if (IMG_SavePNG(surface, file.c_str()) != 0) {
        log.Write("Cannot write " + file + ": " + IMG_GetError());
        return false;
    }
    return true;
}

} // namespace Engine::Headless
