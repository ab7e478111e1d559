#pragma once

#include "engine/app/Application.h"
#include "engine/audio/AudioBackend.h"
#include "engine/backend/headless/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/display/DisplayDevice.h"
#include "engine/draw/TextureLibrary.h"
#include "engine/files/PersistentData.h"
#include "engine/review/ReviewService.h"
#include "engine/text/Culture.h"
#include "engine/text/Texts.h"

#include <memory>

namespace Engine {

// What a scene gets from outside the program: the log, the screen, the application services, the
// audio backend, the images of sprites, the data folder, the culture, the texts in the player's
// language and the store's review service. The runner (window, headless run, browser, test) makes
// one and hands it to its scenes; nothing of it is process-wide, so scenes with different platforms
// live side by side. Each part starts as the headless one: a log with no sink, a fixed 1920x1080
// display, the null application, a recording audio backend, no images, no data folder until one is
// named, the environment's culture, no message catalogs (every text shows its key), no store.
struct Platform {
    Log log;
    std::shared_ptr<DisplayDevice> display = std::make_shared<FixedDisplay>();
    std::shared_ptr<ApplicationDevice> application = std::make_shared<NullApplication>();
    std::shared_ptr<AudioBackend> audio = std::make_shared<RecordingAudioBackend>();
    UI::TextureLibrary textures;
    PersistentData data;
    Text::Culture culture;
    Text::Texts texts{log};
    std::shared_ptr<ReviewService> review = std::make_shared<NoStoreReviewService>();
};

} // namespace Engine
