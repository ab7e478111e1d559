/*
 * Supplies a function that loads a font and a shared image loader, both given the caller's log;
 * the function holds its own copy, so it can be called after this one has returned.
 */
#include "app/ContentResources.h"

#include "engine/backend/sdl/SdlGlyphRasterizer.h"
#include "engine/backend/sdl/SdlImageLoader.h"

ContentReaders SdlContentReaders(const Engine::Log& log) {
    return {[log](const std::string& regular, const std::string& italic) {
                return Engine::Sdl::SdlGlyphRasterizer::LoadFont(regular, italic, log);
            },
            std::make_shared<Engine::Sdl::SdlImageLoader>(log)};
}
