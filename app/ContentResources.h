#pragma once

#include "game/data/ContentLoader.h"

// How the window, the headless runs and the browser read the typeface and the images: through
// SDL's glyph and image libraries.
ContentReaders SdlContentReaders();
