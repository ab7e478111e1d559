#include "game/opening/BulkOpening.h"
#include "engine/ui/Placement.h"
#include "game/stats/StatsManager.h"
#include "game/ui/CaseUI.h"
#include "game/ui/InventoryUI.h"
#include "game/ui/ThisInventorySkinUI.h"
#include "game/ui/TradeUpUI.h"
#include "tests/game/scene/SceneFixture.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

// How many different colours a coarse grid of the picture holds: a screen that drew nothing but
// its background holds one or two.
std::size_t Colours(const Engine::Headless::OffscreenDrawDevice& device) {
    // Sampling each seventh pixel keeps the count cheap: a 1280 by 720 picture gives 183 columns
    // by 103 rows, 18849 samples.
    std::set<std::uint32_t> seen;
    for (int y = 0; y < device.Height(); y += 7) {
        for (int x = 0; x < device.Width(); x += 7) {
            const auto pixel = device.PixelAt(x, y);
            seen.insert(pixel.r << 16 | pixel.g << 8 | pixel.b);
        }
    }
    return seen.size();
}

// Every pixel of the last drawing, row by row.
std::vector<std::uint32_t> Pixels(const Engine::Headless::OffscreenDrawDevice& device) {
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(device.Width() * device.Height()));
    for (int y = 0; y < device.Height(); ++y) {
        for (int x = 0; x < device.Width(); ++x) {
            const auto pixel = device.PixelAt(x, y);
            pixels.push_back(pixel.r << 16 | pixel.g << 8 | pixel.b);
        }
    }
    return pixels;
}

// The share of the pixels inside `area` (output pixels, y down) that differ between two
// drawings.
double ChangedWithin(const Engine::Headless::OffscreenDrawDevice& device,
                     const std::vector<std::uint32_t>& before,
                     const std::vector<std::uint32_t>& after, const Engine::Draw::Rect& area) {
    const int x0 = std::max(0, static_cast<int>(area.x));
    const int x1 = std::min(device.Width(), static_cast<int>(area.x + area.width));
    const int y0 = std::max(0, static_cast<int>(area.y));
    const int y1 = std::min(device.Height(), static_cast<int>(area.y + area.height));
    int changed = 0;
    int all = 0;
    for (int y = y0; y < y1; ++y) {
        const auto row = static_cast<std::size_t>(y) * static_cast<std::size_t>(device.Width());
        for (int x = x0; x < x1; ++x) {
            ++all;
            changed += before[row + static_cast<std::size_t>(x)] !=
                               after[row + static_cast<std::size_t>(x)]
                           ? 1
                           : 0;
        }
    }
    return all == 0 ? 0.0 : static_cast<double>(changed) / all;
}

// Pads 7 to "07" and leaves 11 alone, so the file names sort in screen order.
std::string Two(int value) {
    std::string text = std::to_string(value);
    if (text.size() < 2) {
        text.insert(text.begin(), '0');
    }
    return text;
}

class SceneScreenshots : public testing::TestWithParam<std::pair<int, int>> {};

// Writes every screen, the settings tabs and the panels to build/test/tests/screens/ for review.
TEST_P(SceneScreenshots, EveryScreenIsDrawn) {
    const auto [width, height] = GetParam();
    BuiltScene game(width, height, true);
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    std::filesystem::create_directories("screens");
    auto show = [&](int screen) { game.Main().ChangeUI(screen, false); };
    CaseUI& browser = *game.built.caseUI;
    browser.selectedCaseIndex = game.FreeCaseIndex();
    const CaseObject& shown = *game.built.caseManager->casesData[browser.selectedCaseIndex];
    // The player owns a few skins of the first two cases, so the inventory has something to show.
    InventoryUI& inventory = *game.built.inventoryUI;
    auto& records = *game.built.caseManager->casesSaveData;
    const int owned[][2] = {{0, 3}, {1, 1}, {4, 2}};
    for (const auto& [skin, count] : owned) {
        (*records[0]->skins)[skin]->amountOwned = count;
        (*records[1]->skins)[skin]->amountOwned = count + 1;
    }
    auto inspectFirstItem = [&] {
        for (std::size_t i = 0; i < inventory.s_Layout->ChildCount(); ++i) {
            if (inventory.s_Layout->Child(i).ActiveSelf()) {
                inventory.s_Layout->Child(i).GetComponent<ThisInventorySkinUI>()->InspectSkin();
                return;
            }
        }
    };
    // Screens 1 to 6, 9 and 10 are reached through their controllers, as a player reaches them.
    const std::function<void()> prepare[] = {
        [&] { show(0); },
        [&] { browser.LoadCasesUI(); },
        [&] { browser.InspectCaseUI(); },
        [&] { browser.LoadPreviewSkinsUI(); },
        [&] { browser.InspectPreviewSkinUI(shown.skins.Count() - 1); },
        [&] { inventory.LoadInventoryUI(); },
        inspectFirstItem,
        [&] { show(7); },
        [&] { show(8); },
        [&] {
            browser.Spin();
            game.Frames(150);
        },
        [&] {
            browser.Spin();
            for (int i = 0; i < 1200 && game.Screen() != 10; ++i) {
                game.Frames(1, false);
            }
        },
        [&] {
            // A few openings of the first three cases, sold and kept, for the figures and the
            // list of drops.
            StatsManager& stats = *game.built.statsManager;
            for (int i = 0; i < 9; ++i) {
                const int opened = i % 3;
                const int skins = game.built.caseManager->casesData[opened]->skins.Count();
                stats.RecordOpening(game.built.caseManager->casesData, opened, (i * 7) % skins,
                                    i % 2 == 0);
            }
            show(11);
        },
        [&] {
            // Ten of the free case at once, every drop shown.
            BulkOpening::OpenMany(browser.selectedCaseIndex, BulkOpening::maxCount);
            BulkOpening::instance->SkipReveal();
        },
    };
    const std::string names[] = {"main-menu",       "case-list", "case-inspection", "skin-list",
                                 "skin-inspection", "inventory", "inventory-skin",  "store",
                                 "settings-audio",  "reel",      "result",          "stats",
                                 "bulk-result"};
    for (int screen = 0; screen <= 12; ++screen) {
        prepare[screen]();
        game.Frames(3);
        ASSERT_EQ(game.Screen(), screen);
        const std::string file =
            "screens/" + Two(screen) + "-" + names[screen] + "-" + size + ".png";
        ASSERT_TRUE(game.device->SavePng(file)) << file;
        EXPECT_GT(Colours(*game.device), 40u) << file << " looks empty";
        std::cout << "screenshot: " << file << "\n";
    }
    // A state shown over a screen: the object that shows it is active, and where it stands the
    // picture changed from the one drawn before it (a panel that did not draw, or stands behind
    // another, leaves that place as it was).
    std::vector<std::uint32_t> before = Pixels(*game.device);
    auto save = [&](const std::string& name, const std::string& shows, double share = 0.05) {
        game.Frames(3);
        const std::string file = "screens/" + name + "-" + size + ".png";
        ASSERT_TRUE(game.device->SavePng(file)) << file;
        std::cout << "screenshot: " << file << "\n";
        // A control by the first active one of its name, as a player finds it; a panel by name.
        const Engine::UI::Control* control = game.ActiveControl(shows);
        const Engine::SceneObject* object = control ? &control->Object() : game.Find(shows);
        ASSERT_NE(object, nullptr) << shows;
        EXPECT_TRUE(object->ActiveInHierarchy()) << file << ": " << shows << " is not shown";
        const std::vector<std::uint32_t> after = Pixels(*game.device);
        if (share > 0) {
            EXPECT_GT(ChangedWithin(*game.device, before, after,
                                    Engine::UI::Placement::Of(*object)->PixelArea()),
                      share)
                << file << ": " << shows << " does not show where it stands";
        }
        before = after;
    };
    auto base = [&] {
        game.Frames(3);
        before = Pixels(*game.device);
    };
    // The inventory's tools and the trade-up contract of the ten Commons owned.
    inventory.LoadInventoryUI();
    inventory.ShowSellDuplicatesWarningUI();
    save("05c-inventory-sell-duplicates", "sellDuplicatesWarningUI");
    inventory.HideSellDuplicatesWarningUI();
    // Four copies of a Common of each of the first three cases.
    for (int c = 0; c < 3; ++c) {
        const CaseObject& given = *game.built.caseManager->casesData[c];
        for (int i = 0; i < given.skins.Count(); ++i) {
            if (given.skins[i]->rarityIndex == 0) {
                (*records[static_cast<std::size_t>(c)]->skins)[static_cast<std::size_t>(i)]
                    ->amountOwned = 4;
                break;
            }
        }
    }
    TradeUpUI& tradeUp = *TradeUpUI::instance;
    tradeUp.LoadTradeUpUI();
    tradeUp.Fill();
    save("13-trade-up", "TradeUpContract");
    EXPECT_GT(Colours(*game.device), 40u) << "the trade-up screen looks empty";
    tradeUp.ShowSignContractWarningUI();
    save("13b-trade-up-confirm", "signContractWarningUI");
    tradeUp.SignContract();
    save("13c-trade-up-result", "tu_ResultUI");
    tradeUp.CloseTradeUpResult();
    for (const auto& record : records) {
        for (const auto& skin : *record->skins) {
            skin->amountOwned = 0;
        }
    }
    inventory.LoadInventoryUI();
    save("05b-inventory-empty", "EmptyInventoryNotice");
    show(8);
    base();
    game.built.settingsUIManager->ChangeUI(1, false);
    save("08b-settings-video", "VideoSettingsTab");
    game.Frames(1);
    // A desktop's modes, two of them of one height: the list shows one per height.
    game.scene.display->resolutions = {{1024, 768, 60}, {1280, 720, 60},  {1366, 768, 60},
                                       {1600, 900, 60}, {1920, 1080, 60}, {2560, 1440, 60}};
    ASSERT_TRUE(game.Click("resolutionDropdown"));
    save("08c-settings-video-resolutions", "dropdownLayout");
    game.built.settingsUIManager->ChangeUI(2, false);
    base();
    game.Find("resetInventoryWarningUI")->SetActive(true);
    save("08d-settings-other-reset", "resetInventoryWarningUI");
    game.Find("resetInventoryWarningUI")->SetActive(false);
    show(0);
    base();
    game.Find("normalMainMenu")->SetActive(false);
    game.Find("noMobileMainMenu")->SetActive(true);
    // The desktop's own menu, shown from the start: its Quit tile is there, nothing changes.
    save("00b-main-menu-other-platforms", "ShowQuitWarningUI", 0);
    game.Find("quitWarningUI")->SetActive(true);
    save("00c-quit-warning", "quitWarningUI");
    game.Find("quitWarningUI")->SetActive(false);
    show(7);
    base();
    game.Find("adsNotAvailable")->SetActive(true);
    save("07b-ads-not-available", "adsNotAvailable");
    game.Find("adsNotAvailable")->SetActive(false);
    // The focus ring on the tile under the pointer.
    show(0);
    base();
    const auto& tile =
        Engine::UI::Placement::Of(game.ActiveControl("LoadCasesUI")->Object())->PixelArea();
    game.scene.System<Engine::UI::InterfaceSystem>().Events().Move(
        {tile.x + tile.width / 2, tile.y + tile.height / 2});
    // The ring is a thin line round the tile.
    save("00d-focus", "LoadCasesUI", 0.01);
    show(11);
    base();
    game.Find("resetStatsWarningUI")->SetActive(true);
    save("11b-stats-reset", "resetStatsWarningUI");
    game.built.statsManager->ResetStatistics();
    game.Find("resetStatsWarningUI")->SetActive(false);
    show(0);
    show(11);
    save("11c-stats-empty", "StatsHistoryEmpty");
}

INSTANTIATE_TEST_SUITE_P(Sizes, SceneScreenshots,
                         testing::Values(std::pair{1280, 720}, std::pair{720, 1280}),
                         [](const auto& info) {
                             // Gives names such as 1280x720, as GoogleTest takes only letters,
                             // digits and underscores here.
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

} // namespace
