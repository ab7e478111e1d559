/*
 * Tests switching between screens with ChangeUI, which takes a screen index and an optional flag
 * for the click sound. The fixture builds the starting state by hand, and ExpectShowing then
 * compares the selected index, the screens and the navigation entries with one expected index. A
 * recording audio backend shows which clicks were played, and a counter on each screen's object
 * shows how often it was enabled.
 */
#include "game/widgets/UIManager.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "game/audio/AudioManager.h"
#include "tests/engine/TestScene.h"
#include "tests/engine/audio/TestClips.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using Engine::Color;
using Engine::Scene;
using Engine::SceneObject;
using Engine::UI::Image;

// Counts how often its object was shown.
class ShowCounter : public Engine::ComponentOf<ShowCounter> {
public:
    int shown = 0;

protected:
    // Counts enabling rather than state, since a screen that was hidden and shown again looks the
    // same afterwards as one left alone.
    void OnEnable() override { ++shown; }
};

const Color grey{0.5f, 0.5f, 0.5f, 1};
const Color gold{1, 0.8f, 0, 1};

// Three screens; 0 and 2 have an entry in the navigation bar, 1 has none. The scene starts
// showing screen 0.
class Switcher : public testing::Test {
protected:
    void SetUp() override {
        SceneObject& managerObject = scene.CreateObject("UIManager");
        manager = &managerObject.AddComponent<UIManager>();
        SceneObject& bar = scene.CreateObject("navigation");
        for (int i = 0; i < 3; ++i) {
            UI screen;
            SceneObject& root = scene.CreateObject("screen " + std::to_string(i));
            counters.push_back(&root.AddComponent<ShowCounter>());
            screen.uiGameObject = root;
            // The active flags, markers and colours set in this loop are what ExpectShowing(0)
            // demands, so a test can use that check to prove that nothing has changed.
            root.SetActive(i == 0);
            // Screen 1 keeps its navigation members at their defaults, so hasNavigation decides
            // whether they may be used.
            if (i != 1) {
                SceneObject& entry = scene.CreateObject("entry", &bar);
                entry.AddComponent<Engine::UI::Placement>();
                SceneObject& marker = scene.CreateObject("marker", &entry);
                marker.SetActive(i == 0);
                screen.hasNavigation = true;
                screen.navigationGameObject = marker;
                screen.activeNavigationImage = entry.AddComponent<Image>();
                screen.activeNavigationImage->SetColor(i == 0 ? gold : grey);
                screen.defaultNavigationColor = grey;
                screen.activeNavigationColor = gold;
            }
            manager->uiObjects.Add(screen);
        }
        audioObject = &scene.CreateObject("AudioManager");
        auto& audio = audioObject->AddComponent<AudioManager>();
        auto click = std::make_shared<Sound>();
        click->soundName = "UIClick";
        click->audioClip = SilentClip("click", 0.05);
        click->volume = 1;
        click->pitch = 1;
        audio.sounds.Add(click);
        audio.soundOn = true;
        // Started last, so that whatever runs at the start finds the screens and the sound in
        // place.
        scene.Start();
    }

    const UI& Screen(int i) const { return manager->uiObjects[i]; }
    // Checks all three screens, not just the chosen one, so a screen or marker that was left on
    // also fails.
    void ExpectShowing(int index) {
        EXPECT_EQ(manager->selectedMenu, index);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE("screen " + std::to_string(i));
            EXPECT_EQ(Screen(i).uiGameObject->ActiveSelf(), i == index);
            if (Screen(i).hasNavigation) {
                EXPECT_EQ(Screen(i).navigationGameObject->ActiveSelf(), i == index);
                EXPECT_EQ(Screen(i).activeNavigationImage->GetColor(), i == index ? gold : grey);
            }
        }
    }

    // Declared before `scene`, which takes it in its initializer. The fixture keeps its own
    // pointer to read the recorded plays.
    std::shared_ptr<Engine::RecordingAudioBackend> sound =
        std::make_shared<Engine::RecordingAudioBackend>();
    EngineTest::TestScene scene{sound};
    UIManager* manager = nullptr;
    SceneObject* audioObject = nullptr;
    // In the same order as the manager's uiObjects, so one index serves both.
    std::vector<ShowCounter*> counters;
};

TEST_F(Switcher, ShowsExactlyTheChosenScreenAndMarksOnlyItsEntry) {
    manager->ChangeUI(2);
    ExpectShowing(2);
    manager->ChangeUI(0, false);
    ExpectShowing(0);
    // A screen without an entry leaves every marker hidden and every image in its default.
    manager->ChangeUI(1, true);
    ExpectShowing(1);
}

TEST_F(Switcher, SwitchingToTheShownScreenShowsItAgain) {
    manager->ChangeUI(2);
    // Read after the first switch, so the difference below belongs to the second switch alone.
    int shown = counters[2]->shown;
    manager->ChangeUI(2);
    EXPECT_EQ(counters[2]->shown, shown + 1);
    ExpectShowing(2);
}

TEST_F(Switcher, TheClickIsRequestedBeforeTheSwitchAndOnlyWhenAskedFor) {
    // Without an audio manager a click cannot be played: the forms that play it fail before
    // anything has changed, the silent form switches.
    scene.Destroy(*audioObject);
    // Carries out the pending destruction. The assertion after it makes sure the manager is really
    // gone, as otherwise the expected exceptions would have no cause.
    scene.FlushDestroyed();
    ASSERT_FALSE(AudioManager::instance);
    EXPECT_THROW(manager->ChangeUI(2), Engine::MissingReference);
    EXPECT_THROW(manager->ChangeUI(2, true), Engine::MissingReference);
    // Still screen 0 after two failed calls, so the click is requested before any screen, marker
    // or index is touched.
    ExpectShowing(0);
    manager->ChangeUI(2, false);
    ExpectShowing(2);
}

TEST_F(Switcher, EachSwitchPlaysOneClickUnlessToldNotTo) {
    manager->ChangeUI(2);
    EXPECT_EQ(sound->Plays().size(), 1u);
    manager->ChangeUI(1, true);
    manager->ChangeUI(0, false);
    // One click from the first switch, one from the second and none from the silent third. The
    // assertion is fatal because the next line reads element 1.
    ASSERT_EQ(sound->Plays().size(), 2u);
    EXPECT_EQ(sound->Plays()[1].clip->Name(), "click");
}

TEST_F(Switcher, AnIndexOutsideTheListChangesNothing) {
    // The valid indices are 0 to 2, so 3 and -1 are the nearest misses on either side. One call
    // asks for the click and the other does not.
    EXPECT_THROW(manager->ChangeUI(3), std::out_of_range);
    EXPECT_THROW(manager->ChangeUI(-1, false), std::out_of_range);
    ExpectShowing(0);
}

TEST_F(Switcher, ACopiedSwitcherSwitchesTheCopiedScreens) {
    // A switcher together with its screens, copied as one subtree.
    SceneObject& holder = scene.CreateObject("tabs");
    auto& tabs = holder.AddComponent<UIManager>();
    for (int i = 0; i < 2; ++i) {
        UI tab;
        tab.uiGameObject = scene.CreateObject("tab", &holder);
        tabs.uiObjects.Add(tab);
    }
    SceneObject& copy = scene.Copy(holder, nullptr);
    // If the copy's list still referred to the original tabs, this call would hide the holder's
    // first tab, which the last expectation rules out.
    copy.GetComponent<UIManager>()->ChangeUI(1, false);
    EXPECT_TRUE(copy.Child(1).ActiveSelf());
    EXPECT_FALSE(copy.Child(0).ActiveSelf());
    EXPECT_TRUE(holder.Child(0).ActiveSelf());
}

} // namespace
