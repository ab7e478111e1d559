/*
 * Checks which main menu becomes screen zero and whether the video settings button is shown on
 * each platform. The first test builds the full game scene around an application that reports a
 * chosen platform. The second wires up by hand only the objects the manager refers to, sets its
 * demo flag and expects them to stay as they were set up.
 */
#include "game/shell/RuntimeManager.h"

#include "engine/app/Application.h"
#include "game/widgets/UIManager.h"
#include "tests/engine/TestScene.h"
#include "tests/game/scene/SceneFixture.h"

#include <gtest/gtest.h>

TEST(RuntimeManager, ChoosesTheMainMenuAndTheVideoButtonForThePlatform) {
    using Engine::PlatformKind;
    // The two choices are separate: the editor has the menu of a phone but the video button of the
    // desktop, so one cannot be worked out from the other.
    struct Case {
        PlatformKind platform;
        const char* screenZero;
        bool videoButton;
    };
    for (const Case& c : {Case{PlatformKind::Mobile, "normalMainMenu", false},
                          Case{PlatformKind::Console, "noMobileMainMenu", false},
                          Case{PlatformKind::Web, "noMobileMainMenu", false},
                          Case{PlatformKind::Desktop, "noMobileMainMenu", true},
                          Case{PlatformKind::Editor, "normalMainMenu", true}}) {
        SCOPED_TRACE(Engine::PlatformKindName(c.platform));
        auto application = std::make_shared<Engine::NullApplication>();
        application->platform = c.platform;
        // The test runs no frames of its own, so the platform must be set beforehand and the
        // choice be in place as soon as the scene is built.
        BuiltScene game(1280, 720, false, false,
                        [&](Engine::Platform& platform) { platform.application = application; });
        const UIManager& main = game.Main();
        EXPECT_EQ(main.uiObjects[0].uiGameObject->Name(), c.screenZero);
        EXPECT_TRUE(main.uiObjects[0].uiGameObject->ActiveSelf());
        // The comparison goes through std::string because two plain character pointers would be
        // compared by address, not by text.
        const char* other =
            std::string(c.screenZero) == "normalMainMenu" ? "noMobileMainMenu" : "normalMainMenu";
        EXPECT_FALSE(game.scene.Find(other)->ActiveSelf());
        EXPECT_EQ(game.scene.Find("videoSettingsButton")->ActiveSelf(), c.videoButton);
    }
}

// A demo build keeps the scene as authored on every platform, phones included.
TEST(RuntimeManager, ADemoChangesNothingOnAnyPlatform) {
    for (Engine::PlatformKind kind : Engine::platformKinds) {
        SCOPED_TRACE(Engine::PlatformKindName(kind));
        EngineTest::TestScene scene;
        auto application = std::make_shared<Engine::NullApplication>();
        application->platform = kind;
        scene.platform.application = application;
        auto& main = scene.CreateObject("mainUIManager").AddComponent<UIManager>();
        Engine::SceneObject& phone = scene.CreateObject("normalMainMenu");
        Engine::SceneObject& other = scene.CreateObject("noMobileMainMenu");
        Engine::SceneObject& video = scene.CreateObject("videoSettingsButton");
        // This is the phone layout. On a console, the web or the desktop a manager without the
        // demo flag would swap the two menus, so a swap made by mistake shows in the checks below.
        other.SetActive(false);
        UI entry;
        entry.uiGameObject = phone;
        main.uiObjects.Add(entry);
        auto& runtime = scene.CreateObject("RuntimeManager").AddComponent<RuntimeManager>();
        runtime.mainUIManager = &main;
        runtime.normalMainMenu = phone;
        runtime.noMobileMainMenu = other;
        runtime.videoSettingsButton = video;
        // Must be set before Start, so that the manager finds the flag when it first runs.
        runtime.demo = true;
        scene.Start();
        // Compares the object itself and not its name, so a replaced entry cannot pass.
        EXPECT_EQ(main.uiObjects[0].uiGameObject.Get(), &phone);
        EXPECT_TRUE(phone.ActiveSelf());
        EXPECT_FALSE(other.ActiveSelf());
        EXPECT_TRUE(video.ActiveSelf());
    }
}
