#include "app/ContentResources.h"

#include "engine/backend/sdl/SdlGlyphRasterizer.h"
#include "engine/backend/web/WebImageLoader.h"

// The browser's: the typeface through SDL's glyph library, the images through the browser's own
// decoders (app/ContentResources.cpp is the window's and the headless runs').
ContentReaders SdlContentReaders(const Engine::Log& log) {
    return {[log](const std::string& regular, const std::string& italic) {
                return Engine::Sdl::SdlGlyphRasterizer::LoadFont(regular, italic, log);
            },
            std::make_shared<Engine::Web::WebImageLoader>(log)};
}
