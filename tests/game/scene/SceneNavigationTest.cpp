/*
 * Drives the built scene with pointer clicks and checks which screen, tab or panel ends up active.
 * BuiltScene::Click aims at the rectangle of the last frame and then runs one frame, so the tests
 * run a further frame after showing something new and before the next click. Screens are indices
 * into the main UIManager, while the settings tabs belong to a second UIManager that changes on
 * its own. Tests that are not about the way to a screen jump there with ChangeUI. The last test
 * follows an inventory reset through to the save file.
 */
#include "engine/files/Files.h"
#include "game/audio/AudioManager.h"
#include "game/economy/CaseManager.h"
#include "game/opening/GameLogic.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveLoadManager.h"
#include "tests/game/scene/SceneFixture.h"

#include <vector>

namespace {

// One route: the index of the screen it must end on, and the object names to press.
struct Path {
    int screen;
    // Buttons pressed in this order from the main menu.
    std::vector<const char*> clicks;
};

class SceneNavigation : public testing::TestWithParam<Path> {};

// Every screen is reached from the main menu with the pointer on the scene's own buttons.
TEST_P(SceneNavigation, TheScreenIsReachedFromTheMainMenu) {
    BuiltScene game(1280, 720, false);
    ASSERT_EQ(game.Screen(), 0);
    // The inventory lists owned skins only.
    (*(*game.built.caseManager->casesSaveData)[0]->skins)[0]->amountOwned = 1;
    for (const char* name : GetParam().clicks) {
        // Only active controls are searched, so a name used on several screens, such as
        // LoadCasesUI, resolves to one that is showing. The assertion ends the route at the first
        // button that cannot be found.
        ASSERT_TRUE(game.Click(name));
        game.Frames(1);
    }
    EXPECT_EQ(game.Screen(), GetParam().screen);
    EXPECT_TRUE(game.ScreenRoot(GetParam().screen).ActiveSelf());
    // Exactly one screen may be active: a route that opened the right screen but left the previous
    // one showing fails here.
    for (int other = 0; other < game.Main().uiObjects.Count(); ++other) {
        if (other != GetParam().screen) {
            EXPECT_FALSE(game.ScreenRoot(other).ActiveSelf()) << "screen " << other;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SceneNavigation,
    testing::Values(
        Path{1, {"LoadCasesUI"}}, Path{2, {"LoadCasesUI", "Case UI_Prefab"}},
        Path{3, {"LoadCasesUI", "Case UI_Prefab", "LoadPreviewSkinsUI"}},
        Path{4, {"LoadCasesUI", "Case UI_Prefab", "LoadPreviewSkinsUI", "Preview Skin UI_Prefab"}},
        Path{5, {"LoadInventoryUI"}}, Path{6, {"LoadInventoryUI", "Inventory Skin UI_Prefab"}},
        Path{7, {"ChangeUI(7)"}}, Path{8, {"LoadAudioSettingsUI"}},
        Path{9, {"LoadCasesUI", "Case UI_Prefab", "ic_OpenButton"}},
        // Back buttons lead one step up.
        Path{0, {"LoadCasesUI", "ChangeUI(0)"}},
        Path{1, {"LoadCasesUI", "Case UI_Prefab", "LoadCasesUI"}},
        Path{2, {"LoadCasesUI", "Case UI_Prefab", "LoadPreviewSkinsUI", "InspectCaseUI"}},
        Path{3,
             {"LoadCasesUI", "Case UI_Prefab", "LoadPreviewSkinsUI", "Preview Skin UI_Prefab",
              "LoadPreviewSkinsUI"}},
        Path{5, {"LoadInventoryUI", "Inventory Skin UI_Prefab", "LoadInventoryUI"}},
        Path{0, {"ChangeUI(7)", "ChangeUI(0)"}}, Path{0, {"LoadAudioSettingsUI", "ChangeUI(0)"}}),
    [](const auto& info) {
        // Test names must be unique and made of letters, digits or underscores. Several routes end
        // on the same screen, so the clicks go into the name as well: screen 2 after "LoadCasesUI"
        // and "Case UI_Prefab" becomes Screen2AfterLoadCasesUICaseUIPrefab.
        std::string name = "Screen" + std::to_string(info.param.screen) + "After";
        for (const char* click : info.param.clicks) {
            for (const char* c = click; *c != '\0'; ++c) {
                // The cast is needed because isalnum is undefined for negative values, which a
                // plain char can hold.
                if (std::isalnum(static_cast<unsigned char>(*c))) {
                    name += *c;
                }
            }
        }
        return name;
    });

TEST(SceneOpening, TheReelEndsOnTheResultWhoseButtonsLeadBackToTheCase) {
    BuiltScene game(1280, 720, false);
    for (const char* name : {"LoadCasesUI", "Case UI_Prefab", "ic_OpenButton"}) {
        ASSERT_TRUE(game.Click(name));
        game.Frames(1);
    }
    ASSERT_EQ(game.Screen(), 9);
    // The fixture steps 1/60 second a frame, so seconds times 60 gives frames: 5 seconds would be
    // 300. The first wait stops 10 frames short of the slide's end, where the reel screen must
    // still be up.
    const auto& reel = game.content.reel;
    // The reel slides for the authored time, then pauses before the result.
    game.Frames(static_cast<int>(reel.transitionDuration * 60) - 10);
    EXPECT_EQ(game.Screen(), 9);
    // Of the 30 extra frames, 10 make up for the early stop above and the other 20 are slack for
    // the change to the result screen.
    game.Frames(static_cast<int>(reel.timeToWaitAtEnd * 60) + 30);
    ASSERT_EQ(game.Screen(), 10);
    // It stopped with the selector (x = 0) on card 24.
    const float holder = game.built.skinsLayout->WorldPosition().x;
    // Card 24 lies 24 spacings right of the holder, so the holder must have moved left by about
    // that much. The stop may be off centre, but by less than half a card, or the selector would
    // point at a neighbour.
    EXPECT_GT(holder + 24 * GameLogic::cardSpacing, -reelCardWidth / 2);
    EXPECT_LT(holder + 24 * GameLogic::cardSpacing, reelCardWidth / 2);
    for (const char* button : {"SellSkin", "es_SaveButton"}) {
        // The first button leaves for screen 2, so the result screen is brought back before the
        // second one is pressed.
        game.Main().ChangeUI(10, false);
        game.Frames(1);
        ASSERT_TRUE(game.Click(button));
        EXPECT_EQ(game.Screen(), 2) << button;
    }
}

TEST(SceneSettings, TheTabButtonsShowTheirTabOnTheSettingsScreen) {
    BuiltScene game(1280, 720, false);
    UIManager& tabs = *game.built.settingsUIManager;
    // Tab 0 comes last, so its button has to switch back from tab 2 and cannot pass merely because
    // that tab was already showing.
    const std::pair<const char*, int> buttons[] = {
        {"videoSettingsButton", 1}, {"LoadOtherSettingsUI", 2}, {"LoadAudioSettingsUI", 0}};
    game.Main().ChangeUI(8, false);
    game.Frames(1);
    for (const auto& [button, tab] : buttons) {
        ASSERT_TRUE(game.Click(button));
        EXPECT_EQ(tabs.selectedMenu, tab) << button;
        EXPECT_TRUE(tabs.uiObjects[tab].uiGameObject->ActiveSelf()) << button;
        EXPECT_EQ(game.Screen(), 8) << button;
    }
}

// The screen a panel belongs to, the names of the controls that open and close it, and the name of
// the panel object itself.
struct Panel {
    int screen;
    const char* open;
    const char* close;
    const char* panel;
};

class ScenePanels : public testing::TestWithParam<Panel> {};

// Each notice and confirmation opens from its button and closes from its own.
TEST_P(ScenePanels, OpenAndClose) {
    BuiltScene game(1280, 720, false);
    const Panel& panel = GetParam();
    // Converted to a string because comparing two char pointers would compare addresses, not text.
    if (std::string(panel.open) == "ShowQuitWarningUI") {
        // The menu of desktops, consoles and browsers, as the app shell puts it in place.
        game.Find("normalMainMenu")->SetActive(false);
        game.Find("noMobileMainMenu")->SetActive(true);
    }
    game.Main().ChangeUI(panel.screen, false);
    // The reset button is looked for on settings tab 2, and Click ignores controls on inactive
    // tabs.
    if (panel.screen == 8) {
        game.built.settingsUIManager->ChangeUI(2, false);
    }
    game.Frames(1);
    Engine::SceneObject* shown = game.Find(panel.panel);
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->ActiveSelf());
    ASSERT_TRUE(game.Click(panel.open));
    // Open means visible, so the parents must be active too. Closed is tested on the panel's own
    // flag, so a hidden parent cannot pass for a closed panel.
    EXPECT_TRUE(shown->ActiveInHierarchy());
    game.Frames(1);
    ASSERT_TRUE(game.Click(panel.close));
    EXPECT_FALSE(shown->ActiveSelf());
}

// The panel's object name doubles as the test name, so it must stay unique in this list and free
// of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Panels, ScenePanels,
    testing::Values(Panel{8, "ShowResetInventoryWarningUI", "HideResetInventoryWarningUI",
                          "resetInventoryWarningUI"},
                    Panel{7, "ShowRewardedAds", "ClosePanel", "adsNotAvailable"},
                    Panel{0, "ShowQuitWarningUI", "HideQuitWarningUI", "quitWarningUI"}),
    [](const auto& info) { return std::string(info.param.panel); });

TEST(SceneSettings, ConfirmingTheResetClearsEveryOwnedCountAndSaves) {
    BuiltScene game(1280, 720, false);
    auto& records = *game.built.caseManager->casesSaveData;
    ASSERT_GE(records.size(), 2u);
    // Counts are set in two records and at different positions, so a reset that reached only the
    // first record or the first skin would be caught. at() throws if a list is too short.
    records[0]->skins->at(0)->amountOwned = 3;
    records[1]->skins->at(2)->amountOwned = 1;
    // Puts the nonzero counts on disk first. The zeros read back at the end can then only come
    // from a save made after the reset.
    game.built.saveLoadManager->Save();
    game.Main().ChangeUI(8, false);
    game.built.settingsUIManager->ChangeUI(2, false);
    game.Frames(1);
    ASSERT_TRUE(game.Click("ShowResetInventoryWarningUI"));
    game.Frames(1);
    ASSERT_TRUE(game.Click("ResetInventory"));
    for (const auto& record : records) {
        for (const auto& skin : *record->skins) {
            EXPECT_EQ(skin->amountOwned, 0);
        }
    }
    EXPECT_FALSE(game.Find("resetInventoryWarningUI")->ActiveSelf());
    // The counts on disk are cleared too.
    SaveData saved = DecodeSaveFile(Engine::Files::ReadAll(game.folder.path / "save.dat"));
    // These records were decoded from the file, separate from the live ones checked above.
    for (const auto& record : *saved.caseManagerSaveData.casesSaveData) {
        for (const auto& skin : *record->skins) {
            EXPECT_EQ(skin->amountOwned, 0);
        }
    }
}

} // namespace
