/*
 * Loads an image file into a Draw::Texture of packed RGBA bytes. Load checks the size before
 * decoding when a PNG header gives it, and again on the decoded surface, then converts to one
 * pixel format and copies the rows. Each failure releases what was opened so far, writes one line
 * to the log and returns nullptr.
 */
#include "engine/backend/sdl/SdlImageLoader.h"

#include "engine/draw/ImageSize.h"
#include "engine/draw/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>

namespace Engine::Sdl {

SdlImageLoader::SdlImageLoader(Log log) : log(std::move(log)) {
    IMG_Init(IMG_INIT_PNG);
}

SdlImageLoader::~SdlImageLoader() {
    IMG_Quit();
}

namespace {
// The first bytes of an image, where its header says its size; the file is read again from its
// start afterwards.
std::string Header(SDL_RWops& file) {
    std::string header(24, '\0');
    // Cut to the bytes really read: a short file gives a shorter string, a failed read an empty
    // one.
    header.resize(SDL_RWread(&file, header.data(), 1, header.size()));
    SDL_RWseek(&file, 0, RW_SEEK_SET);
    return header;
}
} // namespace

std::shared_ptr<Draw::Texture> SdlImageLoader::Load(const std::string& file) {
    SDL_RWops* opened = SDL_RWFromFile(file.c_str(), "rb");
    if (opened == nullptr) {
        log.Write("Cannot read the image " + file + ": " + SDL_GetError());
        return nullptr;
    }
    // A PNG's header gives its size before anything is decoded; other formats are checked once
    // decoded.
    if (const auto size = Draw::PngHeaderSize(Header(*opened))) {
        const std::string refusal = Draw::ImageSizeRefusal(*size);
        if (!refusal.empty()) {
            SDL_RWclose(opened);
            log.Write("The image " + file + " is not shown: " + refusal + ".");
            return nullptr;
        }
    }
    // The 1 hands the stream over: IMG_Load_RW closes it whether or not decoding succeeds, so only
    // the early refusal above closes it itself.
    SDL_Surface* loaded = IMG_Load_RW(opened, 1);
    if (loaded == nullptr) {
        log.Write("Cannot read the image " + file + ": " + IMG_GetError());
        return nullptr;
    }
    const std::string refusal = Draw::ImageSizeRefusal(
        {static_cast<std::uint32_t>(loaded->w), static_cast<std::uint32_t>(loaded->h)});
    if (!refusal.empty()) {
        SDL_FreeSurface(loaded);
        log.Write("The image " + file + " is not shown: " + refusal + ".");
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        log.Write("Cannot convert the image " + file + ": " + SDL_GetError());
        return nullptr;
    }
    auto texture = std::make_shared<Draw::Texture>(rgba->w, rgba->h, file);
    auto& pixels = texture->MutablePixels();
    SDL_LockSurface(rgba);
    for (int row = 0; row < rgba->h; ++row) {
        // Surface rows are `pitch` bytes apart and may end in padding, which the texture does not
        // have, so one copy of the whole block would skew the picture.
        std::memcpy(pixels.data() +
                        static_cast<std::size_t>(row) * static_cast<std::size_t>(rgba->w) * 4,
                    static_cast<const Uint8*>(rgba->pixels) + row * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    texture->Touch();
    return texture;
}

} // namespace Engine::Sdl
