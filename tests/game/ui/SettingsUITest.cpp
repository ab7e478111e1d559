/*
 * Runs the settings screen inside the game's own scene and checks its audio, video and other tabs
 * against the audio manager, the display and the save file. Tests either call the controller
 * directly or press widgets at their pixel positions, with a frame after each press to handle it.
 * Many of them first put a toggle, text or screen into a differing state, so that the later check
 * can only pass if the code under test set it. Save checks read the file itself: decoded for
 * single values, as raw bytes to show that nothing changed.
 */
#include "game/ui/SettingsUI.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/files/Files.h"
#include "game/audio/AudioManager.h"
#include "game/economy/CaseManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveLoadManager.h"
#include "game/ui/ThisResolutionUI.h"
#include "game/widgets/BetterDropdown.h"
#include "tests/game/scene/SceneFixture.h"

#include <string>
#include <vector>

namespace {

using Engine::Resolution;
using Engine::SceneObject;

// The game's own scene (default catalog, recording audio) at 1280x720, on a display that lists
// a few modes; the settings screen's controller is reached through its instance slot.
class SettingsScreenTest : public testing::Test {
protected:
    // 1024x768 and 1280x768 share a height, so the list built from these four modes has three
    // entries.
    SettingsScreenTest() {
        game.scene.display->resolutions = {
            {800, 600, 60}, {1024, 768, 60}, {1280, 768, 60}, {1920, 1080, 60}};
    }

    // Follows the instance slot on each call instead of keeping a pointer, so it needs the scene
    // to be built, which the fixture's members see to.
    SettingsUI& Settings() const { return *SettingsUI::instance; }
    AudioManager& Audio() const { return *game.built.audioManager; }
    BetterDropdown& Dropdown() const { return *Settings().resolutionDropdown; }
    // The part of the drop-down that opens and closes. Its active flag is how the tests tell
    // whether the list is open.
    SceneObject& Panel() const { return *Dropdown().dropdownLayout; }
    // Switches the tabs inside the settings screen: 0 is audio and 1 is video. The screen as a
    // whole is switched by game.Main() and has number 8.
    UIManager& Tabs() const { return *game.built.settingsUIManager; }

    // Counts clicks since the last ClearPlays, so tests clear the record right before the action
    // they measure.
    int Clicks() const {
        int clicks = 0;
        for (const Engine::AudioPlayRecord& play : backend->Plays()) {
            clicks += play.source == "UIClick" ? 1 : 0;
        }
        return clicks;
    }
    SaveData Saved() const {
        return DecodeSaveFile(Engine::Files::ReadAll(game.folder.path / "save.dat"));
    }
    // The undecoded file, for tests that must show an action left the save exactly as it was,
    // including fields they do not name.
    std::string SavedBytes() const { return Engine::Files::ReadAll(game.folder.path / "save.dat"); }
    // The texts of the resolution entries, in list order.
    std::vector<std::string> Entries() const {
        std::vector<std::string> texts;
        const SceneObject& layout = *Settings().resolutionLayout;
        for (std::size_t i = 0; i < layout.ChildCount(); ++i) {
            const SceneObject& entry = layout.Child(i);
            if (entry.ActiveSelf()) {
                texts.push_back(entry.GetComponent<ThisResolutionUI>()->resolutionText->Text());
            }
        }
        return texts;
    }
    // Runs a frame after loading, so that presses and pixel positions used next refer to the tab
    // as it is laid out.
    void ShowVideoTab() {
        Settings().LoadVideoSettingsUI();
        game.Frames(1);
    }
    // Presses the resolution entry that shows `text` at its centre.
    void PressEntry(const std::string& text) {
        // Entries are matched by their text, and the first active one is pressed. An unknown text
        // is recorded as a failure but does not stop the test.
        const SceneObject& layout = *Settings().resolutionLayout;
        for (std::size_t i = 0; i < layout.ChildCount(); ++i) {
            const SceneObject& entry = layout.Child(i);
            if (entry.ActiveSelf() &&
                entry.GetComponent<ThisResolutionUI>()->resolutionText->Text() == text) {
                const auto& area = Engine::UI::Placement::Of(entry)->PixelArea();
                PressAt({area.x + area.width / 2, area.y + area.height / 2});
                // Returns at once, because the press may close the list or change its entries and
                // the loop must not go on over them.
                return;
            }
        }
        ADD_FAILURE() << "no entry shows " << text;
    }
    // A press and release of the pointer at a pixel, and the frame that handles them.
    void PressAt(Engine::Vector2 pixel) {
        // Move, press and release are queued at the same pixel and handled together in the one
        // frame that follows, which makes them a plain click and not a drag.
        auto& events = game.scene.System<Engine::UI::InterfaceSystem>().Events();
        events.Move(pixel);
        events.Press(pixel);
        events.Release(pixel);
        game.Frames(1);
    }

    // Declared before the scene because members are initialised in order: the lambda below reads
    // this pointer while the scene is being built.
    std::shared_ptr<Engine::RecordingAudioBackend> backend =
        std::make_shared<Engine::RecordingAudioBackend>();
    // Mutable lets the const helpers above work with the scene. The lambda puts the recorder in
    // place during construction, so plays from the start on are recorded.
    mutable BuiltScene game{1280, 720, false, false,
                            [this](Engine::Platform& platform) { platform.audio = backend; }};
};

TEST_F(SettingsScreenTest, TheAudioTabShowsTheSettingsAndLeavesTheFlagsAsTheyWere) {
    struct Case {
        bool soundOn, musicOn;
        float soundVolume, musicVolume;
        // What the toggles showed before the tab was opened.
        bool soundShown, musicShown;
        const char* soundText;
        const char* musicText;
    };
    // The texts are rounded percentages: 0.125 gives 12.5 and is shown as "13", and 0.999 is shown
    // as "100". The third case has both toggles showing the opposite of their settings, so both
    // have to flip.
    for (const Case& c : std::vector<Case>{
             {true, true, 1, 0.7f, true, true, "100", "70"},
             // Sound off while its toggle still shows on: ToggleSound runs and is undone.
             {false, true, 0.333f, 0.4f, true, true, "33", "40"},
             {true, false, 0, 1, false, true, "0", "100"},
             {false, false, 0.125f, 0.999f, false, false, "13", "100"},
             {true, false, 0.75f, 0.05f, false, false, "75", "5"},
         }) {
        SCOPED_TRACE(std::string(c.soundText) + "/" + c.musicText);
        AudioManager& audio = Audio();
        audio.soundOn = c.soundOn;
        audio.musicOn = c.musicOn;
        audio.soundVolume = c.soundVolume;
        audio.musicVolume = c.musicVolume;
        // Set without notifying, so that the toggles' handlers do not run during the setup and
        // change the flags just stored.
        Settings().soundToggle->SetIsOnWithoutNotify(c.soundShown);
        Settings().musicToggle->SetIsOnWithoutNotify(c.musicShown);
        // Goes back to screen 0 before each case. Otherwise the check for screen 8 would pass from
        // the second case on whatever the load did.
        game.Main().ChangeUI(0, false);

        Settings().LoadAudioSettingsUI();

        EXPECT_EQ(audio.soundOn, c.soundOn);
        EXPECT_EQ(audio.musicOn, c.musicOn);
        EXPECT_FLOAT_EQ(audio.soundVolume, c.soundVolume);
        EXPECT_FLOAT_EQ(audio.musicVolume, c.musicVolume);
        EXPECT_EQ(Settings().soundToggle->IsOn(), c.soundOn);
        EXPECT_EQ(Settings().musicToggle->IsOn(), c.musicOn);
        EXPECT_FLOAT_EQ(Settings().soundSlider->Value(), c.soundVolume);
        EXPECT_FLOAT_EQ(Settings().musicSlider->Value(), c.musicVolume);
        EXPECT_EQ(Settings().soundSliderValueText->Text(), c.soundText);
        EXPECT_EQ(Settings().musicSliderValueText->Text(), c.musicText);
        // The file holds the settings as they are, not as the toggles' handlers left them.
        const AudioManager::ClassSaveData saved = Saved().audioManagerSaveData;
        EXPECT_EQ(saved.soundOn, c.soundOn);
        EXPECT_EQ(saved.musicOn, c.musicOn);
        EXPECT_FLOAT_EQ(saved.soundVolume, c.soundVolume);
        EXPECT_FLOAT_EQ(saved.musicVolume, c.musicVolume);
        EXPECT_EQ(game.Screen(), 8);
        EXPECT_EQ(Tabs().selectedMenu, 0);
    }
}

TEST_F(SettingsScreenTest, OpeningTheAudioTabClicksOnceUnlessAToggleHadToFlip) {
    // Toggles that already show the settings: the screen's click alone.
    Settings().LoadAudioSettingsUI();
    EXPECT_EQ(Clicks(), 1);
    // Sound off with its toggle on: ToggleSound switches sound on and clicks, then the flag is
    // put back, and the screen's click is refused because sound is off.
    backend->ClearPlays();
    Audio().soundOn = false;
    Settings().soundToggle->SetIsOnWithoutNotify(true);
    Settings().LoadAudioSettingsUI();
    EXPECT_EQ(Clicks(), 1);
    EXPECT_FALSE(Audio().soundOn);
    EXPECT_FALSE(Saved().audioManagerSaveData.soundOn);
}

TEST_F(SettingsScreenTest, TheSlidersStoreTheirVolumeSaveAndShowIt) {
    Settings().LoadAudioSettingsUI();
    // SetValue notifies, so the slider's handler runs as it does for a player: it stores the
    // volume, passes it to the source, updates the text and saves.
    Settings().musicSlider->SetValue(0.4f);
    EXPECT_FLOAT_EQ(Audio().musicVolume, 0.4f);
    EXPECT_FLOAT_EQ(Audio().musicSource->Volume(), 0.4f);
    EXPECT_EQ(Settings().musicSliderValueText->Text(), "40");
    EXPECT_FLOAT_EQ(Saved().audioManagerSaveData.musicVolume, 0.4f);

    Settings().soundSlider->SetValue(0.5f);
    EXPECT_FLOAT_EQ(Audio().soundVolume, 0.5f);
    // One slider serves all sounds, so the volume has to reach the source of each sound in the
    // manager's list.
    for (const auto& sound : Audio().sounds) {
        EXPECT_FLOAT_EQ(sound->audioSource->Volume(), 0.5f) << sound->soundName;
    }
    EXPECT_EQ(Settings().soundSliderValueText->Text(), "50");
    EXPECT_FLOAT_EQ(Saved().audioManagerSaveData.soundVolume, 0.5f);

    // The pointer on the slider's track, a quarter of the way along.
    game.Frames(1);
    const auto& track = Engine::UI::Placement::Of(Settings().soundSlider->Object())->PixelArea();
    // A quarter of the track gives 0.25 because the slider runs from 0 to 1. This takes the path
    // through the pointer events instead of SetValue.
    PressAt({track.x + track.width / 4, track.y + track.height / 2});
    EXPECT_NEAR(Audio().soundVolume, 0.25f, 1e-5f);
    EXPECT_EQ(Settings().soundSliderValueText->Text(), "25");
}

// OnePerHeight is static and works on plain lists, so this test needs no scene.
TEST(SettingsResolutions, KeepsTheFirstResolutionOfEachHeightInTheOrderHeightsFirstAppear) {
    struct Case {
        std::vector<Resolution> listed;
        std::vector<Resolution> kept;
    };
    for (const Case& c : std::vector<Case>{
             {{}, {}},
             {{{800, 600, 60}, {1024, 768, 60}, {1280, 768, 60}, {1920, 1080, 60}},
              {{800, 600, 60}, {1024, 768, 60}, {1920, 1080, 60}}},
             // Width and refresh rate play no part: the first of a height wins.
             {{{1920, 1080, 60}, {1280, 1080, 144}, {1920, 1080, 144}}, {{1920, 1080, 60}}},
             // Heights keep the order of their first appearance, not a sorted one.
             {{{1280, 720, 60}, {640, 480, 60}, {1920, 720, 75}, {800, 480, 60}, {2560, 1440, 60}},
              {{1280, 720, 60}, {640, 480, 60}, {2560, 1440, 60}}},
         }) {
        EXPECT_EQ(SettingsUI::OnePerHeight(c.listed), c.kept);
    }
}

TEST_F(SettingsScreenTest, TheTitleButtonRebuildsTheListBeforeItOpensAndOnlyThen) {
    // The list is an optional that stays without a value until the first opening. That differs
    // from the empty list which a display without modes gives at the end of this test.
    EXPECT_FALSE(Settings().resolutions.has_value());
    ShowVideoTab();
    ASSERT_TRUE(game.Click("resolutionDropdown"));
    EXPECT_TRUE(Panel().ActiveSelf());
    EXPECT_EQ(Entries(), (std::vector<std::string>{"800x600", "1024x768", "1920x1080"}));
    ASSERT_EQ(Settings().resolutions->size(), 3u);
    const SceneObject& layout = *Settings().resolutionLayout;
    for (std::size_t i = 0; i < layout.ChildCount(); ++i) {
        // An entry's index has to equal its position among the kept resolutions, not among the
        // modes the display lists: 1920x1080 is fourth there but has index 2 here.
        EXPECT_EQ(layout.Child(i).GetComponent<ThisResolutionUI>()->resolutionIndex,
                  static_cast<int>(i));
    }
    // A weak reference shows whether the entry object still exists. It tells a rebuilt list from
    // one whose entries were kept.
    Engine::WeakRef<SceneObject> firstEntry(layout.Child(0));

    // Pressed while open: closed, the entries left as they are.
    game.scene.display->resolutions = {{1280, 720, 60}};
    ASSERT_TRUE(game.Click("resolutionDropdown"));
    EXPECT_FALSE(Panel().ActiveSelf());
    EXPECT_TRUE(firstEntry);
    EXPECT_EQ(Settings().resolutions->size(), 3u);

    // Pressed while closed: the old entries go and the display is asked again.
    ASSERT_TRUE(game.Click("resolutionDropdown"));
    EXPECT_TRUE(Panel().ActiveSelf());
    EXPECT_FALSE(firstEntry);
    // Counts all children, active or not, so the old entries must have been removed and not merely
    // hidden.
    EXPECT_EQ(layout.ChildCount(), 1u);
    EXPECT_EQ(Entries(), std::vector<std::string>{"1280x720"});
    EXPECT_EQ(*Settings().resolutions, (std::vector<Resolution>{{1280, 720, 60}}));

    // A display that lists nothing opens an empty list.
    game.scene.display->resolutions.clear();
    // The list is open at this point, so the first click closes it and only the second one asks
    // the display again.
    ASSERT_TRUE(game.Click("resolutionDropdown"));
    ASSERT_TRUE(game.Click("resolutionDropdown"));
    EXPECT_TRUE(Panel().ActiveSelf());
    EXPECT_EQ(layout.ChildCount(), 0u);
    EXPECT_TRUE(Settings().resolutions->empty());
}

TEST_F(SettingsScreenTest, ChoosingAnEntrySwitchesTheDisplayAndKeepsItsFullScreenState) {
    for (bool fullScreen : {false, true}) {
        SCOPED_TRACE(fullScreen ? "full screen" : "windowed");
        // Starts each round from 1280x720, since the round before has left the display at 800x600.
        game.scene.display->SetResolution(1280, 720, fullScreen);
        ShowVideoTab();
        ASSERT_TRUE(game.Click("resolutionDropdown"));
        // Cleared after opening the list, so that the count of 0 below is about choosing an entry
        // alone.
        backend->ClearPlays();
        PressEntry("800x600");
        EXPECT_EQ(game.scene.display->Width(), 800);
        EXPECT_EQ(game.scene.display->Height(), 600);
        EXPECT_EQ(game.scene.display->FullScreen(), fullScreen);
        EXPECT_EQ(Dropdown().dropdownTitleText->Text(), "800x600");
        EXPECT_FALSE(Panel().ActiveSelf());
        EXPECT_EQ(Clicks(), 0);
        game.Frames(1);
    }
}

TEST_F(SettingsScreenTest, TheVideoTabShowsTheRunningDisplayAndNeverChangesIt) {
    struct Case {
        int width, height;
        bool fullScreen;
        // What the toggle showed before the tab was opened.
        bool shown;
        const char* title;
    };
    for (const Case& c : std::vector<Case>{
             {1280, 720, false, false, "1280x720"},
             // A size the display does not list, and a toggle that had to flip.
             {1366, 700, true, false, "1366x700"},
             {720, 1280, false, true, "720x1280"},
         }) {
        SCOPED_TRACE(c.title);
        game.scene.display->SetResolution(c.width, c.height, c.fullScreen);
        Settings().fullscreenToggle->SetIsOnWithoutNotify(c.shown);
        // Taken after the setup and right before the load, so a difference in the file could only
        // come from opening the tab.
        const std::string before = SavedBytes();
        backend->ClearPlays();
        Settings().LoadVideoSettingsUI();
        EXPECT_EQ(Dropdown().dropdownTitleText->Text(), c.title);
        EXPECT_EQ(Settings().fullscreenToggle->IsOn(), c.fullScreen);
        EXPECT_EQ(game.scene.display->FullScreen(), c.fullScreen);
        EXPECT_EQ(game.scene.display->Width(), c.width);
        EXPECT_EQ(game.Screen(), 8);
        EXPECT_EQ(Tabs().selectedMenu, 1);
        // One click in every case, including those where the toggle had to flip, because the
        // full-screen toggle makes no click of its own.
        EXPECT_EQ(Clicks(), 1);
        EXPECT_EQ(SavedBytes(), before);
    }
}

TEST_F(SettingsScreenTest, TheFullScreenToggleFlipsTheDisplayWithoutClickOrSave) {
    game.scene.display->SetResolution(1280, 720, false);
    ShowVideoTab();
    const std::string before = SavedBytes();
    backend->ClearPlays();
    ASSERT_TRUE(game.Click("fullscreenToggle"));
    EXPECT_TRUE(game.scene.display->FullScreen());
    EXPECT_TRUE(Settings().fullscreenToggle->IsOn());
    ASSERT_TRUE(game.Click("fullscreenToggle"));
    EXPECT_FALSE(game.scene.display->FullScreen());
    EXPECT_EQ(Clicks(), 0);
    EXPECT_EQ(SavedBytes(), before);
    // Flips what the display holds, whatever the toggle shows.
    game.scene.display->fullScreen = true;
    // The toggle shows off after the two clicks while the display is set to full screen behind its
    // back. Copying the toggle would agree by chance with the result, but flipping is what the two
    // clicks above have shown.
    Settings().ToggleFullscreen();
    EXPECT_FALSE(game.scene.display->FullScreen());
}

TEST_F(SettingsScreenTest, APressOutsideTheOpenListClosesItAndOneInsideDoesNot) {
    ShowVideoTab();
    ASSERT_TRUE(game.Click("resolutionDropdown"));
    game.Frames(1);
    // Copied as pixel coordinates, whose y grows downwards, so y + height is the panel's bottom
    // edge and the press lands 3 pixels above it.
    const Engine::Draw::Rect panel = Engine::UI::Placement::Of(Panel())->PixelArea();
    // The list has three entries and fits them: its bottom edge lies between two entries' worth
    // of padding, so a press there hits the panel itself.
    PressAt({panel.x + panel.width / 2, panel.y + panel.height - 3});
    EXPECT_TRUE(Panel().ActiveSelf());
    // The screen's background, away from every control.
    PressAt({100, 600});
    EXPECT_FALSE(Panel().ActiveSelf());

    // Shown again, the drop-down starts closed.
    ASSERT_TRUE(game.Click("resolutionDropdown"));
    ASSERT_TRUE(Panel().ActiveSelf());
    // Leaves for another tab while the list is open and comes back through the tab's own button,
    // which must not bring back the open list.
    ASSERT_TRUE(game.Click("LoadOtherSettingsUI"));
    ASSERT_TRUE(game.Click("videoSettingsButton"));
    EXPECT_FALSE(Panel().ActiveSelf());
}

TEST_F(SettingsScreenTest, DraggingTheLongListScrollsItAndChoosesNothing) {
    // A finger on an entry that moves on scrolls the list, as on a touch screen.
    game.scene.display->resolutions = {{640, 360, 60},   {800, 450, 60},  {960, 540, 60},
                                       {1280, 720, 60},  {1600, 900, 60}, {1920, 1080, 60},
                                       {2560, 1440, 60}, {3840, 2160, 60}};
    ShowVideoTab();
    ASSERT_TRUE(game.Click("resolutionDropdown"));
    const auto* list = Engine::UI::Placement::Of(*Settings().resolutionLayout);
    // Canvas coordinates grow upwards, unlike pixels, so a list that scrolls up has a larger y
    // afterwards.
    const float before = list->CanvasRect().y;
    const auto& entry =
        Engine::UI::Placement::Of(Settings().resolutionLayout->Child(3))->PixelArea();
    Engine::Vector2 finger{entry.x + entry.width / 2, entry.y + entry.height / 2};
    auto& events = game.scene.System<Engine::UI::InterfaceSystem>().Events();
    events.Move(finger);
    events.Press(finger);
    game.Frames(1);
    // Six moves of 15 pixels lift the finger by 90 in all. Each gets its own frame, so the scroll
    // area sees a steady drag and not a single jump.
    for (int step = 0; step < 6; ++step) {
        finger.y -= 15;
        events.Move(finger);
        game.Frames(1);
    }
    events.Release(finger);
    game.Frames(1);
    // Choosing an entry closes the panel, so a panel that is still open shows that the release did
    // not count as a press on the entry.
    EXPECT_TRUE(Panel().ActiveSelf());
    // The bound of 50 is well under the 90 pixels of the drag, which leaves room for the distance
    // a drag may need before it starts to scroll.
    EXPECT_GT(list->CanvasRect().y, before + 50);
    EXPECT_EQ(game.scene.display->Width(), 1280);
    EXPECT_EQ(Dropdown().dropdownTitleText->Text(), "1280x720");
}

TEST_F(SettingsScreenTest, TheListPanelFitsItsEntriesRightBelowTheTitle) {
    ShowVideoTab();
    const auto* title = Engine::UI::Placement::Of(Dropdown().Object());
    const auto* panel = Engine::UI::Placement::Of(Panel());
    const auto* list = Engine::UI::Placement::Of(*Settings().resolutionLayout);
    std::vector<float> heights;
    // One, three and seven entries, each with a height of its own, so none is dropped when the
    // list is built.
    for (const auto& listed :
         std::vector<std::vector<Resolution>>{{{800, 600, 60}},
                                              {{800, 600, 60}, {1024, 768, 60}, {1920, 1080, 60}},
                                              {{640, 360, 60},
                                               {800, 450, 60},
                                               {960, 540, 60},
                                               {1280, 720, 60},
                                               {1600, 900, 60},
                                               {1920, 1080, 60},
                                               {2560, 1440, 60}}}) {
        SCOPED_TRACE(listed.size());
        game.scene.display->resolutions = listed;
        ASSERT_TRUE(game.Click("resolutionDropdown"));
        ASSERT_TRUE(Panel().ActiveSelf());
        // The panel's top edge on the title's bottom edge, in the frame it opened.
        EXPECT_NEAR(panel->CanvasRect().YMax(), title->CanvasRect().y, 0.01f);
        heights.push_back(panel->CanvasRect().height);
        // Every entry's bottom edge inside the panel, or the list scrolls.
        const bool fits = list->CanvasRect().y >= panel->CanvasRect().y;
        EXPECT_EQ(fits, listed.size() < 7);
        // Closes the list again, because only an opening click reads the display's modes for the
        // next round.
        ASSERT_TRUE(game.Click("resolutionDropdown"));
    }
    EXPECT_LT(heights[0], heights[1]);
    // The panel with seven entries is still taller than the one with three, although it no longer
    // holds the whole list.
    EXPECT_LT(heights[1], heights[2]);
}

TEST_F(SettingsScreenTest, ResettingClearsEveryOwnedCountAndKeepsTheRest) {
    CaseSaveDataList& records = *game.built.caseManager->casesSaveData;
    // At least three records make the first, the second and the last one distinct, so the counts
    // set below are spread over the start, the middle and the end.
    ASSERT_GE(records.size(), 3u);
    records[0]->skins->at(0)->amountOwned = 3;
    records[1]->skins->at(2)->amountOwned = 1;
    records.back()->skins->back()->amountOwned = 250;
    game.built.currencyManager->normalCurrency = 5000;
    Audio().musicVolume = 0.3f;
    // The identifiers are kept to show later that the reset clears counts only and neither removes
    // nor reorders records.
    std::vector<std::string> ids;
    for (const auto& record : records) {
        ids.push_back(record->uniqueID);
    }
    game.built.saveLoadManager->Save();
    Settings().LoadOtherSettingsUI();
    game.Frames(1);

    backend->ClearPlays();
    ASSERT_TRUE(game.Click("ShowResetInventoryWarningUI"));
    EXPECT_TRUE(Settings().resetInventoryWarningUI->ActiveSelf());
    EXPECT_EQ(Clicks(), 1);
    backend->ClearPlays();
    ASSERT_TRUE(game.Click("ResetInventory"));
    // Confirming plays two clicks, where showing the warning or cancelling it plays one.
    EXPECT_EQ(Clicks(), 2);
    EXPECT_FALSE(Settings().resetInventoryWarningUI->ActiveSelf());

    const SaveData saved = Saved();
    // Checks the records in memory and those decoded from the file in the same loop, so a reset
    // that is not saved would fail as well.
    for (const auto* list : {&records, saved.caseManagerSaveData.casesSaveData.get()}) {
        ASSERT_EQ(list->size(), ids.size());
        for (std::size_t i = 0; i < list->size(); ++i) {
            EXPECT_EQ((*list)[i]->uniqueID, ids[i]);
            for (const auto& skin : *(*list)[i]->skins) {
                EXPECT_EQ(skin->amountOwned, 0) << skin->uniqueID;
            }
        }
    }
    EXPECT_EQ(game.built.currencyManager->normalCurrency, 5000);
    EXPECT_EQ(saved.currencyManagerSaveData.normalCurrency, 5000);
    EXPECT_FLOAT_EQ(saved.audioManagerSaveData.musicVolume, 0.3f);
    EXPECT_EQ(game.Screen(), 8);
}

TEST_F(SettingsScreenTest, CancellingTheResetClicksOnceAndChangesNothing) {
    CaseSaveDataList& records = *game.built.caseManager->casesSaveData;
    records[0]->skins->at(1)->amountOwned = 2;
    // Saved before the bytes are taken, so the file already holds the two copies and any write
    // that drops them would show.
    game.built.saveLoadManager->Save();
    const std::string before = SavedBytes();
    Settings().LoadOtherSettingsUI();
    game.Frames(1);
    ASSERT_TRUE(game.Click("ShowResetInventoryWarningUI"));
    backend->ClearPlays();
    ASSERT_TRUE(game.Click("HideResetInventoryWarningUI"));
    EXPECT_EQ(Clicks(), 1);
    EXPECT_FALSE(Settings().resetInventoryWarningUI->ActiveSelf());
    EXPECT_EQ(records[0]->skins->at(1)->amountOwned, 2);
    EXPECT_EQ(SavedBytes(), before);
}

TEST_F(SettingsScreenTest, ARecordWithoutItsSkinListIsPassedOver) {
    CaseSaveDataList& records = *game.built.caseManager->casesSaveData;
    records[0]->skins->at(0)->amountOwned = 4;
    records[1]->skins = nullptr;
    Settings().ResetInventory();
    EXPECT_EQ(records[0]->skins->at(0)->amountOwned, 0);
    // The record keeps its null list: the reset neither fails on it nor puts an empty list in its
    // place.
    EXPECT_EQ(records[1]->skins, nullptr);
}

TEST_F(SettingsScreenTest, EveryButtonThatOpensTheSettingsFillsTheAudioTab) {
    // The phone menu, the other platforms' menu and the navigation bar.
    for (const char* menu : {"normalMainMenu", "noMobileMainMenu", "NavigationBar"}) {
        SCOPED_TRACE(menu);
        game.Main().ChangeUI(0, false);
        // Shows only the menu whose button is pressed. In the round for the navigation bar both
        // main menus are hidden.
        game.Find("normalMainMenu")->SetActive(menu == std::string("normalMainMenu"));
        game.Find("noMobileMainMenu")->SetActive(menu == std::string("noMobileMainMenu"));
        // Empties the text and picks a new volume, so that "25" can appear only if this press
        // filled the tab, not an earlier round.
        Settings().musicSliderValueText->SetText("");
        Audio().musicVolume = 0.25f;
        game.Frames(1);
        backend->ClearPlays();
        auto* button =
            FindIn(*game.Find(menu), "LoadAudioSettingsUI")->GetComponent<Engine::UI::Button>();
        ASSERT_NE(button, nullptr);
        const auto& area = Engine::UI::Placement::Of(button->Object())->PixelArea();
        PressAt({area.x + area.width / 2, area.y + area.height / 2});
        EXPECT_EQ(game.Screen(), 8);
        EXPECT_EQ(Tabs().selectedMenu, 0);
        EXPECT_EQ(Settings().musicSliderValueText->Text(), "25");
        EXPECT_EQ(Clicks(), 1);
    }
}

} // namespace
