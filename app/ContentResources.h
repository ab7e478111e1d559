#pragma once

#include "engine/core/Log.h"
#include "game/data/ContentLoader.h"

// How the window, the headless runs and the browser read the typeface and the images: through
// SDL's glyph and image libraries (app/ContentResources.cpp), in the browser its own decoders for
// the images (app/web/WebContentResources.cpp).
ContentReaders SdlContentReaders(const Engine::Log& log);
