#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/backend/headless/OffscreenDrawDevice.h"
#include "engine/backend/sdl/SdlGlyphRasterizer.h"
#include "engine/backend/sdl/SdlImageLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/Placement.h"
#include "game/economy/CaseManager.h"
#include "game/scene/GameScene.h"
#include "game/scene/SceneInterface.h"
#include "game/widgets/UIManager.h"
#include "tests/engine/TestScene.h"
#include "tests/engine/ui/InterfaceScene.h"
#include "tests/game/TemporaryFolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

// Use it to test what a player sees and clicks: the screens, their layout and pictures, on the
// shipped content.
// The game's scene built from the default content (content/ of the source tree) on a fresh data
// folder, at one output size, started and one frame in. With `drawing` it has the real font and
// icons and draws into an offscreen surface. Decoding the two music tracks takes seconds under
// the sanitizers, so unless `realMusic` is set the playlist's tracks are short silent clips of
// the same names; the sound effects are always the real files.
class BuiltScene {
public:
    // `prepare` puts what the test watches (an audio backend, an application) into the platform
    // before the game is built; `edit` changes the content before the scene is built.
    BuiltScene(int width, int height, bool drawing, bool realMusic = false,
               const std::function<void(Engine::Platform&)>& prepare = {},
               const std::function<void(AuthoredContent&)>& edit = {})
        : scene(width, height) {
        if (drawing) {
            device = std::make_unique<Engine::Headless::OffscreenDrawDevice>(width, height,
                                                                             scene.platform.log);
        }
        scene.platform.culture = Engine::Text::Culture("en-US");
        scene.platform.data.SetFolder(folder.path);
        if (prepare) {
            prepare(scene.platform);
        }
        content = LoadAuthoredContent(CASEROLL_CONTENT_DIR, scene.platform.log);
        if (edit) {
            edit(content);
        }
        SceneResources resources;
        resources.loadAudioClip = realMusic ? SharedClip : SilentMusic;
        if (drawing) {
            const std::string fonts = std::string(CASEROLL_CONTENT_DIR) + "/fonts/";
            resources.font = Engine::Sdl::SdlGlyphRasterizer::LoadFont(
                fonts + "DejaVuSans.ttf", fonts + "DejaVuSans-Oblique.ttf", scene.platform.log);
            scene.platform.textures.SetLoader(
                std::make_shared<Engine::Sdl::SdlImageLoader>(scene.platform.log));
            scene.platform.textures.SetFolder(CASEROLL_CONTENT_DIR);
        }
        scene.UseFixedStep(1.0f / 60.0f, 7);
        built = BuildGameScene(scene, content, resources);
        if (device) {
            scene.System<Engine::UI::InterfaceSystem>().SetDrawDevice(device.get());
        }
        scene.Start();
        scene.Frame();
    }
    BuiltScene(const BuiltScene&) = delete;
    BuiltScene& operator=(const BuiltScene&) = delete;

    UIManager& Main() const { return *built.mainUIManager; }
    int Screen() const { return built.mainUIManager->selectedMenu; }
    Engine::SceneObject& ScreenRoot(int index) const {
        return *built.mainUIManager->uiObjects[index].uiGameObject.Get();
    }
    // The first object of that name under `root` (the canvas when not given).
    Engine::SceneObject* Find(const std::string& name,
                              const Engine::SceneObject* root = nullptr) const {
        return FindIn(root != nullptr ? *root : *built.canvas, name);
    }
    // The first active button of that name, depth first, as a script finds it.
    Engine::UI::Button* ActiveButton(const std::string& name) const {
        return dynamic_cast<Engine::UI::Button*>(FindActiveControl(*built.canvas, name));
    }
    // The first active control (button, toggle, slider) of that name.
    Engine::UI::Control* ActiveControl(const std::string& name) const {
        return FindActiveControl(*built.canvas, name);
    }
    // Presses the first active button of that name with the pointer, at the centre of where the
    // last frame drew it, and runs the frame that handles the press.
    ::testing::AssertionResult Click(const std::string& name) {
        Engine::UI::Control* button = ActiveControl(name);
        if (button == nullptr) {
            return ::testing::AssertionFailure() << "no active control named " << name;
        }
        const auto* placement = Engine::UI::Placement::Of(button->Object());
        const auto& area = placement->PixelArea();
        Engine::Vector2 centre{area.x + area.width / 2, area.y + area.height / 2};
        auto& events = scene.System<Engine::UI::InterfaceSystem>().Events();
        events.Move(centre);
        events.Press(centre);
        events.Release(centre);
        scene.Frame();
        return ::testing::AssertionSuccess();
    }
    // The index of the first free case of the sorted catalog.
    int FreeCaseIndex() const {
        const CaseList& cases = built.caseManager->casesData;
        for (int i = 0; i < cases.Count(); ++i) {
            if (cases[i]->free) {
                return i;
            }
        }
        ADD_FAILURE() << "the catalog has no free case";
        return 0;
    }
    // With drawing, only the last of the frames is drawn (none unless `drawLast`): a test looks
    // at the picture after them. Frames run after this one are drawn again.
    void Frames(int count, bool drawLast = true) {
        for (int i = 0; i < count; ++i) {
            const bool drawn = drawLast && i + 1 == count;
            if (device) {
                device->SetDrawing(drawn);
            }
            // The frames not drawn may have left the surface behind the picture.
            if (drawn) {
                scene.System<Engine::UI::InterfaceSystem>().Redraw();
            }
            scene.Frame();
        }
        if (device) {
            device->SetDrawing(true);
        }
    }

    TemporaryFolder folder;
    AuthoredContent content;
    std::unique_ptr<Engine::Headless::OffscreenDrawDevice> device;
    EngineTest::TestScene scene;
    Engine::MemoryLogSink log{scene.platform.log};
    GameManagers built;

    // Reads each file once per test run: decoding the music takes seconds under the sanitizers.
    static std::shared_ptr<const Engine::AudioClip> SharedClip(const std::filesystem::path& file) {
        static std::map<std::filesystem::path, std::shared_ptr<const Engine::AudioClip>> clips;
        auto found = clips.find(file);
        if (found == clips.end()) {
            found = clips.emplace(file, Engine::LoadAudioClip(file)).first;
        }
        return found->second;
    }

    static std::shared_ptr<const Engine::AudioClip> SilentMusic(const std::filesystem::path& file) {
        if (file.extension() != ".ogg") {
            return SharedClip(file);
        }
        return std::make_shared<const Engine::AudioClip>(file.stem().string(), 8000, 1,
                                                         std::vector<std::int16_t>(2000, 0));
    }

private:
    static Engine::UI::Control* FindActiveControl(const Engine::SceneObject& root,
                                                  const std::string& name) {
        if (!root.ActiveInHierarchy()) {
            return nullptr;
        }
        if (root.Name() == name) {
            if (auto* control = root.GetComponent<Engine::UI::Control>()) {
                return control;
            }
        }
        for (std::size_t i = 0; i < root.ChildCount(); ++i) {
            if (auto* found = FindActiveControl(root.Child(i), name)) {
                return found;
            }
        }
        return nullptr;
    }
};
