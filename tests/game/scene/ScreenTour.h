/*
 * Builds an ordered list of named steps that together walk the built game through its screens,
 * panels and dialogs. ScreenTour itself changes nothing in the game; the caller runs each stop's
 * action in turn. The actions share one BuiltScene and its controllers, and a stop often closes
 * what the one before it opened or uses the case, skins or drop-down it left behind, so they must
 * run from first to last. Several actions run frames and check their result with EXPECT, so the
 * list belongs inside a running test.
 */
#pragma once

#include "engine/ui/TranslatedText.h"
#include "game/economy/CaseManager.h"
#include "game/preferences/PreferencesManager.h"
#include "game/save/CaseSaveData.h"
#include "game/stats/StatsManager.h"
#include "game/ui/CaseUI.h"
#include "game/ui/InventoryUI.h"
#include "game/ui/ScreenIndex.h"
#include "game/ui/ThisInventorySkinUI.h"
#include "game/ui/TradeUpUI.h"
#include "game/widgets/BetterDropdown.h"
#include "game/widgets/UIManager.h"
#include "tests/game/scene/SceneFixture.h"

#include <functional>
#include <string>
#include <vector>

// Every screen, settings tab, drop-down, dialog, panel and test advertisement of the built game,
// one stop at a time, each reached as the player reaches it (through the screens' controllers)
// and shown for a few frames. The player owns a few skins and has opened a few cases first, so
// that the lists and figures have something to show.
struct TourStop {
    std::string name;
    // Brings the game to this stop from the state the previous stop left. It keeps references into
    // the game, so the BuiltScene must outlive the list.
    std::function<void()> show;
};

inline std::vector<TourStop> ScreenTour(BuiltScene& game) {
    // The stops run after this function has returned, so they capture these local helpers by
    // value. Capturing one by reference would leave it dangling.
    auto screen = [&game](int index) { game.Main().ChangeUI(index, false); };
    auto panel = [&game](const char* name, bool shown) { game.Find(name)->SetActive(shown); };
    // Only zero or not matters in `count`: own(0) clears the three skins in both records, while
    // own(1) gives skins 0, 1 and 4 three, one and two copies in the first record and four, two
    // and three in the second.
    auto own = [&game](int count) {
        auto& records = *game.built.caseManager->casesSaveData;
        const int owned[][2] = {{0, 3}, {1, 1}, {4, 2}};
        for (const auto& [skin, copies] : owned) {
            (*records[0]->skins)[skin]->amountOwned = count == 0 ? 0 : copies;
            (*records[1]->skins)[skin]->amountOwned = count == 0 ? 0 : copies + 1;
        }
    };
    // A label's text with one placeholder filled, as the game shows it and following the language.
    auto say = [&game](const char* within, const char* label, const char* key, const char* name,
                       const char* value) {
        // The label is looked up under `within`, so that a general name such as DialogMessage is
        // found in the intended dialog.
        Engine::SceneObject* object = game.Find(label, game.Find(within));
        // A failed ASSERT leaves only this helper; the stop that called it goes on.
        ASSERT_NE(object, nullptr) << within << "/" << label;
        auto* text = object->GetComponent<Engine::UI::TranslatedText>();
        // A label without a TranslatedText gets one here, and a label that has one keeps it, so
        // running the stop again adds no second component.
        if (text == nullptr) {
            text = &object->AddComponent<Engine::UI::TranslatedText>();
        }
        text->SetKey(key, name, value);
    };
    // These are references to the controllers themselves, so stops may capture them by reference
    // and still use them after the function returns.
    CaseUI& browser = *game.built.caseUI;
    InventoryUI& inventory = *game.built.inventoryUI;
    return {
        {"main-menu",
         [&game, screen, own] {
             own(1);
             StatsManager& stats = *game.built.statsManager;
             // Openings are recorded only into an empty history, so a second run over the same
             // game does not add to the figures.
             if (stats.statistics.history.empty()) {
                 for (int i = 0; i < 9; ++i) {
                     const int opened = i % 3;
                     const int skins = game.built.caseManager->casesData[opened]->skins.Count();
                     // Spreads the drops over the skins: for a case of 10 skins, i = 0, 3 and 6
                     // open case 0 with skins 0, 1 and 2. The remainder keeps the index in range
                     // but needs a case with at least one skin.
                     stats.RecordOpening(game.built.caseManager->casesData, opened, (i * 7) % skins,
                                         i % 2 == 0);
                 }
             }
             screen(0);
         }},
        {"main-menu-phone",
         [panel] {
             panel("noMobileMainMenu", false);
             panel("normalMainMenu", true);
         }},
        {"main-menu-other",
         [panel] {
             panel("normalMainMenu", false);
             panel("noMobileMainMenu", true);
         }},
        {"quit-warning", [panel] { panel("quitWarningUI", true); }},
        {"follow-us",
         [panel] {
             panel("quitWarningUI", false);
             panel("socialLinksUI", true);
         }},
        {"about",
         [panel] {
             panel("socialLinksUI", false);
             panel("aboutUI", true);
         }},
        {"case-list",
         [&game, &browser, panel] {
             panel("aboutUI", false);
             browser.selectedCaseIndex = game.FreeCaseIndex();
             browser.LoadCasesUI();
         }},
        {"case-inspection", [&browser] { browser.InspectCaseUI(); }},
        {"case-inspection-paid",
         [&browser, &game] {
             // Picks a case other than the free one: a free index of 0 gives 1, and any other
             // gives 0.
             browser.selectedCaseIndex = game.FreeCaseIndex() == 0 ? 1 : 0;
             browser.InspectCaseUI();
         }},
        {"bulk-result",
         [&game, &browser] {
             // The stop before selected another case, so the free one is chosen again before the
             // ten are opened.
             browser.selectedCaseIndex = game.FreeCaseIndex();
             browser.InspectCaseUI();
             game.Frames(2, false);
             EXPECT_TRUE(game.Click("ic_Open10Button"));
             game.Frames(150, false);
             EXPECT_EQ(game.Screen(), Screen::bulkResult);
         }},
        {"bulk-result-settled",
         [&game, &browser] {
             EXPECT_TRUE(game.Click("br_DoneButton"));
             browser.InspectCaseUI();
         }},
        {"skin-list", [&browser] { browser.LoadPreviewSkinsUI(); }},
        {"skin-inspection", [&browser] { browser.InspectPreviewSkinUI(0); }},
        {"inventory", [&inventory] { inventory.LoadInventoryUI(); }},
        {"inventory-skin",
         [&inventory] {
             // Takes the first active child, since the layout may also hold inactive ones, and
             // stops there. It relies on the skins given by the first stop and on the inventory
             // just loaded.
             for (std::size_t i = 0; i < inventory.s_Layout->ChildCount(); ++i) {
                 if (inventory.s_Layout->Child(i).ActiveSelf()) {
                     inventory.s_Layout->Child(i)
                         .GetComponent<ThisInventorySkinUI>()
                         ->InspectSkin();
                     return;
                 }
             }
         }},
        {"inventory-empty",
         [&inventory, own] {
             // The list is loaded while nothing is owned, and the copies are given back straight
             // after, so that later stops have skins to show.
             own(0);
             inventory.LoadInventoryUI();
             own(1);
         }},
        {"inventory-sell-duplicates",
         [&inventory] {
             inventory.LoadInventoryUI();
             inventory.ShowSellDuplicatesWarningUI();
         }},
        {"trade-up",
         [&inventory] {
             inventory.HideSellDuplicatesWarningUI();
             TradeUpUI::instance->LoadTradeUpUI();
         }},
        {"trade-up-rarities", [&game] { EXPECT_TRUE(game.Click("tu_RarityDropdown")); }},
        {"trade-up-filled",
         [&game] {
             // Closes the list that the previous stop's click opened, by hiding its layout
             // directly.
             game.Find("tu_RarityDropdown")
                 ->GetComponent<BetterDropdown>()
                 ->dropdownLayout->SetActive(false);
             TradeUpUI::instance->Fill();
         }},
        {"trade-up-sign", [] { TradeUpUI::instance->ShowSignContractWarningUI(); }},
        {"trade-up-signed", [panel] { panel("tu_ResultUI", true); }},
        {"store",
         [screen, panel] {
             // The result panel was switched on by hand, without signing, so no contract was
             // carried out. The signing warning is also still open from the stop before that, and
             // both are closed here.
             panel("tu_ResultUI", false);
             TradeUpUI::instance->HideSignContractWarningUI();
             screen(7);
         }},
        {"ads-not-available", [panel] { panel("adsNotAvailable", true); }},
        {"settings-sound",
         [&game, screen, panel] {
             panel("adsNotAvailable", false);
             screen(8);
             game.built.settingsUIManager->ChangeUI(0, false);
         }},
        {"settings-screen", [&game] { game.built.settingsUIManager->ChangeUI(1, false); }},
        {"settings-resolutions", [&game] { EXPECT_TRUE(game.Click("resolutionDropdown")); }},
        {"settings-other", [&game] { game.built.settingsUIManager->ChangeUI(2, false); }},
        {"settings-languages", [&game] { EXPECT_TRUE(game.Click("languageDropdown")); }},
        {"settings-daily-limits",
         [&game] {
             game.Find("languageDropdown")
                 ->GetComponent<BetterDropdown>()
                 ->dropdownLayout->SetActive(false);
             EXPECT_TRUE(game.Click("dailyLimitDropdown"));
         }},
        {"settings-backed-up",
         [&game, say] {
             game.Find("dailyLimitDropdown")
                 ->GetComponent<BetterDropdown>()
                 ->dropdownLayout->SetActive(false);
             // No backup is made for this stop: the status text is set directly.
             say("SettingsScreen", "backupStatusText", "settings.backup.refused", "reason",
                 "~/2026-12-31");
         }},
        {"settings-restore",
         [panel, say] {
             panel("restoreWarningUI", true);
             say("restoreWarningUI", "DialogMessage", "settings.backup.warning.message", "file",
                 "2026-12-31");
         }},
        {"settings-reset-inventory",
         [panel] {
             panel("restoreWarningUI", false);
             panel("resetInventoryWarningUI", true);
         }},
        {"reel",
         [&game, &browser, panel] {
             panel("resetInventoryWarningUI", false);
             browser.selectedCaseIndex = game.FreeCaseIndex();
             browser.Spin();
             // Stops while the reel is still under way; the next stop carries on from here.
             game.Frames(90, false);
         }},
        {"result",
         [&game] {
             // Runs frame by frame until the result screen, 10, appears. The limit of 1200 frames
             // keeps the loop from running forever if it does not.
             for (int i = 0; i < 1200 && game.Screen() != 10; ++i) {
                 game.Frames(1, false);
             }
         }},
        {"stats", [screen] { screen(11); }},
        {"stats-reset", [panel] { panel("resetStatsWarningUI", true); }},
        {"save-failed",
         [panel] {
             panel("resetStatsWarningUI", false);
             panel("saveFailedUI", true);
         }},
        {"test-ad",
         [&game, screen, panel] {
             panel("saveFailedUI", false);
             screen(7);
             // The rewarded video is ready three seconds after the start.
             game.Frames(200, false);
             // The 200 frames above are about 3.3 seconds at 60 a second, just past the time the
             // video needs to be ready.
             EXPECT_TRUE(game.Click("ShowRewardedAds"));
             game.Frames(30, false);
         }},
        {"test-ad-ended",
         [&game] {
             // Gives the advertisement 960 frames, 16 seconds at 60 a second, before its close
             // button is invoked.
             game.Frames(16 * 60, false);
             // The advertisement's canvas is its own, above the game's.
             game.scene.Find("TestAdClose")
                 ->GetComponent<Engine::UI::Button>()
                 ->onClick.Invoke(game.scene.platform.log);
             game.Frames(2, false);
             EXPECT_FALSE(game.scene.Find("TestAdOverlay")->ActiveSelf());
         }},
    };
}
