#pragma once

#include "engine/app/Announcer.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/display/DisplayDevice.h"
#include "engine/draw/TextureLibrary.h"
#include "engine/files/DocumentShelf.h"
#include "engine/files/PersistentData.h"
#include "engine/platform/WallClock.h"
#include "engine/review/ReviewService.h"
#include "engine/text/Culture.h"
#include "engine/text/Texts.h"

#include <memory>

namespace Engine {

// What a scene gets from outside the program: the log, the screen, the application services, the
// audio backend, the images of sprites, the data folder, the culture, the texts in the player's
// language, the store's review service, the shelf for the player's backups, the wall clock, the
// system's wish for less motion and the announcer of screen readers. The runner (window, headless
// run, browser, test) makes one and hands it to its scenes; nothing of it is process-wide, so
// scenes with different platforms live side by side. Each part starts as the headless one: a log
// with no sink, a fixed 1920x1080 display, the null application, a recording audio backend, no
// images, no data folder until one is named, the environment's culture, no message catalogs
// (every text shows its key), no store, the data folder's backups/ as the shelf, the system's
// clock, no wish for less motion, an announcer that keeps what it says.
struct Platform {
    Log log;
    std::shared_ptr<DisplayDevice> display = std::make_shared<FixedDisplay>();
    std::shared_ptr<ApplicationDevice> application = std::make_shared<NullApplication>();
    std::shared_ptr<AudioBackend> audio = std::make_shared<RecordingAudioBackend>();
    Draw::TextureLibrary textures;
    PersistentData data;
    Text::Culture culture;
    Text::Texts texts{log};
    std::shared_ptr<ReviewService> review = std::make_shared<NoStoreReviewService>();
    std::shared_ptr<DocumentShelf> shelf = std::make_shared<FolderShelf>();
    std::shared_ptr<WallClock> clock = std::make_shared<SystemClock>();
    // The system asks for less motion (the browser's prefers-reduced-motion).
    bool reducedMotion = false;
    std::shared_ptr<Announcer> announcer = std::make_shared<RecordingAnnouncer>();
};

} // namespace Engine
