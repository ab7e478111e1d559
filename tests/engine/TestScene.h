#pragma once

#include "engine/core/Scene.h"
#include "engine/display/DisplayDevice.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WallClock.h"
#include "engine/scene/SceneSystems.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace EngineTest {

// The game's English texts, read once per test run: a scene's texts are the game's.
inline const std::vector<Engine::Text::MessageCatalog>& GameTexts() {
    static const std::vector<Engine::Text::MessageCatalog> catalogs = [] {
        const std::filesystem::path file =
            std::filesystem::path(CASEROLL_CONTENT_DIR) / "languages" / "en.po";
        std::ifstream in(file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return std::vector<Engine::Text::MessageCatalog>{
            Engine::Text::MessageCatalog::Parse(text, file.string())};
    }();
    return catalogs;
}

// The headless platform a test scene is made with, with the game's English texts and a wall
// clock that stands still at noon of a fixed day (a test that needs another time sets its own);
// a base so that it is made before the scene.
struct OwnPlatform {
    OwnPlatform() : display(std::make_shared<Engine::FixedDisplay>()) {
        platform.display = display;
        platform.texts.SetCatalogs(GameTexts());
        platform.clock = std::make_shared<Engine::FixedClock>("2026-06-15T12:00:00+02:00");
    }

    Engine::Platform platform;
    // The platform's display, to resize it.
    std::shared_ptr<Engine::FixedDisplay> display;
};

// A scene on a platform of its own, with the engine's systems: nothing a test changes in it
// reaches another test.
class TestScene : public OwnPlatform, public Engine::Scene {
public:
    TestScene() : Engine::Scene(platform) { Engine::AddSceneSystems(*this); }
    TestScene(int width, int height) : TestScene() { display->SetResolution(width, height, false); }
    explicit TestScene(std::string_view culture) : TestScene() {
        platform.culture = Engine::Text::Culture(culture);
    }
    // Audio sources take their voices from `audio`.
    explicit TestScene(std::shared_ptr<Engine::AudioBackend> audio) : TestScene() {
        platform.audio = std::move(audio);
    }
};

// A scene on a platform of its own with no systems, for the tree and its lifecycle alone.
class BareScene : public OwnPlatform, public Engine::Scene {
public:
    BareScene() : Engine::Scene(platform) {}
};

} // namespace EngineTest
