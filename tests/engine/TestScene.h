#pragma once

#include "engine/app/SceneSystems.h"
#include "engine/core/Scene.h"
#include "engine/display/DisplayDevice.h"
#include "engine/platform/Platform.h"

#include <memory>
#include <string_view>
#include <utility>

namespace EngineTest {

// The headless platform a test scene is made with; a base so that it is made before the scene.
struct OwnPlatform {
    OwnPlatform() : display(std::make_shared<Engine::FixedDisplay>()) {
        platform.display = display;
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
