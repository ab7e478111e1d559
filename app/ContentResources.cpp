#include "app/ContentResources.h"

#include "engine/backend/sdl/SdlGlyphRasterizer.h"
#include "engine/backend/sdl/SdlImageLoader.h"

ContentReaders SdlContentReaders() {
    return {&Engine::Sdl::SdlGlyphRasterizer::LoadFont,
            std::make_shared<Engine::Sdl::SdlImageLoader>()};
}
