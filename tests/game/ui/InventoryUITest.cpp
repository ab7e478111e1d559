/*
 * Drives the inventory list, the inspect screen and the sell control through a running game scene,
 * then checks texts, buttons, clicks, the wallet and the save. A test calls Build with its
 * content, writes owned counts straight into the save data, loads the list and inspects an item
 * from it before selling. The list is a snapshot taken at loading, while the buttons of the sell
 * control are set by scene frames, so a test runs a frame before it reads them. Cases are looked
 * up by name because their order after the start can differ from the authored one.
 */
#include "game/ui/InventoryUI.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/files/Files.h"
#include "game/audio/AudioManager.h"
#include "game/data/RarityManager.h"
#include "game/data/SideFile.h"
#include "game/economy/CaseManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/save/SaveFile.h"
#include "game/stats/StatsManager.h"
#include "game/ui/ThisInventorySkinUI.h"
#include "game/widgets/ObjectPooler.h"
#include "game/widgets/UIManager.h"
#include "tests/engine/audio/TestClips.h"
#include "tests/game/GameFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Engine::SceneObject;
using Mode = InventoryUI::SkinsSortMode;

// Two cases whose names sort "Beta" first. "Bow | Ash" is in both; "axe" is lower case and "Écu"
// accented, so the culture's order and the ordinal one differ; worths, rarities and counts tie
// in pairs.
AuthoredContent SortingContent() {
    AuthoredContent content = SmallContent();
    content.raritys.Clear();
    // The last argument of MakeSkin below is an index into this list, so the order of these calls
    // matters: "Zed | One" has index 2 and is shown as "Relic".
    content.raritys.Add(MakeRarity("Common", 5, {0.6f, 0.6f, 0.6f, 1}));
    content.raritys.Add(MakeRarity("Rare", 2, {0.2f, 0.4f, 1, 1}));
    content.raritys.Add(MakeRarity("Relic", 1, {0.9f, 0.2f, 0.3f, 1}));
    content.cases.Clear();
    // The literal is split after \x89 because a hex escape takes in every hex digit that follows.
    // Written in one piece, the "c" of "cu" would become part of the escape.
    content.cases.Add(MakeCase("Alpha", {MakeSkin("\xc3\x89"
                                                  "cu | Mint",
                                                  5, 1),
                                         MakeSkin("axe | Zinc", 5, 0), MakeSkin("Bow | Ash", 2, 1),
                                         MakeSkin("Cog | Unowned", 0.5f, 0)}));
    // "Bow | Ash" is worth 9 with rarity 0 here, but 2 with rarity 1 in Alpha. Sorting by price or
    // by rarity therefore puts the two copies in opposite orders.
    content.cases.Add(MakeCase("Beta", {MakeSkin("Zed | One", 1, 2), MakeSkin("Bow | Ash", 9, 0)}));
    return content;
}

// No game exists until a test calls Build, which leaves room to adjust the content first. The
// helpers that read the catalog or the list can only be used after that call.
class InventoryScreensTest : public testing::Test {
protected:
    // Returns void because ASSERT_NE may only stand in a function without a return value.
    void Build(AuthoredContent content) {
        game = std::make_unique<GameFixture>(folder.path, std::move(content), audio);
        // The click sound joins the manager's list between construction and Start, so it is
        // already there when the scene starts. Clicks finds its plays by the same name, so the two
        // strings must match.
        auto click = std::make_shared<Sound>();
        click->soundName = "UIClick";
        click->audioClip = SilentClip("click", 0.05);
        game->managers.audioManager->sounds.Add(click);
        game->Start();
        inventory = InventoryUI::instance.Get();
        ASSERT_NE(inventory, nullptr);
    }

    CaseManager& Cases() const { return *game->managers.caseManager; }
    // Gives the position in the catalog as it stands after the start. An unknown name throws,
    // which ends the test with a failure instead of going on with a wrong index.
    int CaseIndex(const std::string& caseName) const {
        for (int i = 0; i < Cases().casesData.Count(); ++i) {
            if (Cases().casesData[i]->caseName == caseName) {
                return i;
            }
        }
        throw std::out_of_range("no case " + caseName);
    }
    int SkinIndex(const std::string& caseName, const std::string& skinName) const {
        const SkinList& skins = Cases().casesData[CaseIndex(caseName)]->skins;
        for (int j = 0; j < skins.Count(); ++j) {
            if (skins[j]->skinName == skinName) {
                return j;
            }
        }
        throw std::out_of_range("no skin " + skinName);
    }
    // Returns a reference into the live save data, so assigning to it sets what the player owns
    // without any purchase. The catalog's indices are used on the save records, which relies on
    // both lists keeping cases and skins in the same order.
    int& Owned(const std::string& caseName, const std::string& skinName) const {
        const auto c = static_cast<std::size_t>(CaseIndex(caseName));
        const auto s = static_cast<std::size_t>(SkinIndex(caseName, skinName));
        return (*(*Cases().casesSaveData)[c]->skins)[s]->amountOwned;
    }

    // The active items of the list in their order on screen, as "skin (case)".
    std::vector<std::string> Listed() const {
        // Released items stay in the group as inactive children, so skipping them is what makes
        // the result match the screen.
        std::vector<std::string> shown;
        const SceneObject& list = *inventory->s_Layout;
        for (std::size_t i = 0; i < list.ChildCount(); ++i) {
            const SceneObject& item = list.Child(i);
            if (item.ActiveSelf()) {
                const auto& component = *item.GetComponent<ThisInventorySkinUI>();
                // The case name comes from the index stored in the item. A wrong caseIndex
                // therefore shows up as a wrong string, even where the skin name is right.
                shown.push_back(component.skinNameText->Text() + " (" +
                                Cases().casesData[component.caseIndex]->caseName + ")");
            }
        }
        return shown;
    }
    // Takes the same "skin (case)" text that Listed produces. The case part is needed because "Bow
    // | Ash" can be listed twice, and inactive items are passed over since they may still carry an
    // old text.
    ThisInventorySkinUI& Item(const std::string& shown) const {
        const SceneObject& list = *inventory->s_Layout;
        for (std::size_t i = 0; i < list.ChildCount(); ++i) {
            const SceneObject& item = list.Child(i);
            auto* component = item.GetComponent<ThisInventorySkinUI>();
            if (item.ActiveSelf() && component->skinNameText->Text() + " (" +
                                             Cases().casesData[component->caseIndex]->caseName +
                                             ")" ==
                                         shown) {
                return *component;
            }
        }
        throw std::out_of_range("no item " + shown);
    }

    // Counts since the last ClearPlays, or since the start if there was none. Tests clear the
    // record just before the action they measure.
    std::size_t Clicks() const {
        return static_cast<std::size_t>(std::count_if(
            audio->Plays().begin(), audio->Plays().end(),
            [](const Engine::AudioPlayRecord& play) { return play.source == "UIClick"; }));
    }
    // Runs one frame of the scene, the step in which the sell control catches up with the amount
    // and the owned count.
    void Pass() { game->scene.Frame(); }

    // The sell control as the player sees it: the amount and which of −, + and Sell are enabled.
    struct Control {
        std::string amount;
        bool decrease;
        bool increase;
        bool sell;
        friend bool operator==(const Control&, const Control&) = default;
        // Lets a failed comparison print the amount and the three flags in words.
        friend std::ostream& operator<<(std::ostream& out, const Control& c) {
            return out << "amount " << c.amount << ", decrease " << c.decrease << ", increase "
                       << c.increase << ", sell " << c.sell;
        }
    };
    // Reads the widgets as the last frame left them. Straight after a press or a sale they can
    // still show the earlier state, so call Pass first.
    Control SellControl() const {
        return {inventory->is_SellAmountText->Text(),
                inventory->is_DecreaseSellAmountButton->Interactable(),
                inventory->is_IncreaseSellAmountButton->Interactable(),
                inventory->is_SellButton->Interactable()};
    }

    // Decodes the file itself rather than asking the managers, so it shows what was really written
    // and not what is only in memory.
    SaveData OnDisk() const {
        return DecodeSaveFile(Engine::Files::ReadAll(folder.path / "save.dat"));
    }

    // Declared before the game, so it is destroyed after it: members go in reverse order, and the
    // folder outlives the game that saves into it.
    TemporaryFolder folder;
    // Shared with the game through Build, which lets a test read and clear the recorded plays
    // while the game is using the same backend.
    std::shared_ptr<Engine::RecordingAudioBackend> audio =
        std::make_shared<Engine::RecordingAudioBackend>();
    std::unique_ptr<GameFixture> game;
    // Not owned. It is taken from the instance slot in Build and belongs to the running game, so
    // it is null before that call.
    InventoryUI* inventory = nullptr;
};

TEST_F(InventoryScreensTest, TheListHoldsOneItemPerOwnedSkinUnderASizeLabelOfCopies) {
    Build(SortingContent());
    Owned("Alpha", "axe | Zinc") = 3;
    Owned("Beta", "Zed | One") = 1;
    Owned("Alpha", "Cog | Unowned") = -2; // an edited save: no item, and no copies counted
    // Scrolls away from the top first, so that the position (0, 1) checked at the end can only
    // come from loading the list.
    inventory->s_ScrollRect->SetNormalizedPosition({0, 0.25f});
    audio->ClearPlays();

    inventory->LoadInventoryUI();

    // The label counts copies, not items: 3 of "axe | Zinc" and 1 of "Zed | One" make 4. Adding
    // the -2 would give 2.
    EXPECT_EQ(inventory->s_InventorySizeText->Text(), "4/10");
    EXPECT_EQ(Listed(), (std::vector<std::string>{"axe | Zinc (Alpha)", "Zed | One (Beta)"}));
    const ThisInventorySkinUI& axe = Item("axe | Zinc (Alpha)");
    EXPECT_EQ(axe.skinAmountText->Text(), "3");
    EXPECT_EQ(axe.caseIndex, CaseIndex("Alpha"));
    EXPECT_EQ(axe.skinIndex, SkinIndex("Alpha", "axe | Zinc"));
    const ThisInventorySkinUI& zed = Item("Zed | One (Beta)");
    EXPECT_EQ(zed.skinAmountText->Text(), "1");
    EXPECT_EQ(zed.skinRarityImage->GetColor(), RarityManager::instance->GetRarityColor(2));
    EXPECT_EQ(game->managers.mainUIManager->selectedMenu, 5);
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_EQ(inventory->s_ScrollRect->NormalizedPosition(), (Engine::Vector2{0, 1}));
}

TEST_F(InventoryScreensTest, WithNothingOwnedTheListIsEmptyAndStillShown) {
    Build(SmallContent());
    inventory->LoadInventoryUI();
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(inventory->s_InventorySizeText->Text(), "0/10");
    EXPECT_EQ(game->managers.mainUIManager->selectedMenu, 5);
    EXPECT_EQ(inventory->s_ScrollRect->NormalizedPosition(), (Engine::Vector2{0, 1}));
}

// One sort mode with the list it should give. An empty list stands for catalog order, which the
// test then works out from the running game.
struct Order {
    Mode mode;
    std::vector<std::string> listed;
};

// Found by the test framework through the argument's type, so that a failing case is reported by
// its mode instead of as raw bytes.
void PrintTo(const Order& order, std::ostream* out) {
    *out << "sort mode " << static_cast<int>(order.mode);
}

std::string OrderName(const testing::TestParamInfo<Order>& info) {
    const char* names[] = {"Name", "Price", "Rarity", "Amount"};
    // The names are indexed by the mode's number, so they must follow the order of the enum. The
    // range check covers the case with mode 7, which becomes "Other".
    const int mode = static_cast<int>(info.param.mode);
    return mode >= 0 && mode < 4 ? names[mode] : "Other";
}

class InventoryOrderTest : public InventoryScreensTest,
                           public testing::WithParamInterface<Order> {};

// Every key ascending, ties by the culture's name order; the two "Bow | Ash" tie on every key in
// name order and keep their catalog order (Beta's first).
TEST_P(InventoryOrderTest, TheListFollowsTheSortMode) {
    AuthoredContent content = SortingContent();
    // The mode is part of the content, so it has to be set before Build hands the content to the
    // game.
    content.inventorySortMode = static_cast<int>(GetParam().mode);
    Build(content);
    ASSERT_EQ(Cases().casesData[0]->caseName, "Beta");
    EXPECT_EQ(inventory->skinsSortMode, GetParam().mode);
    Owned("Alpha", "\xc3\x89"
                   "cu | Mint") = 1;
    Owned("Alpha", "axe | Zinc") = 3;
    Owned("Alpha", "Bow | Ash") = 1;
    Owned("Beta", "Zed | One") = 3;
    Owned("Beta", "Bow | Ash") = 2;

    std::vector<std::string> expected = GetParam().listed;
    // Walks the catalog in its running order and keeps owned skins only. Of the six skins "Cog |
    // Unowned" is not owned, which leaves the five that are asserted below.
    if (expected.empty()) {
        for (int i = 0; i < Cases().casesData.Count(); ++i) {
            const CaseObject& shown = *Cases().casesData[i];
            for (int j = 0; j < shown.skins.Count(); ++j) {
                if (Owned(shown.caseName, shown.skins[j]->skinName) > 0) {
                    expected.push_back(shown.skins[j]->skinName + " (" + shown.caseName + ")");
                }
            }
        }
        ASSERT_EQ(expected.size(), 5u);
    }
    inventory->LoadInventoryUI();
    EXPECT_EQ(Listed(), expected);
    // Loading again, now with released items in the group, gives the same list.
    inventory->LoadInventoryUI();
    EXPECT_EQ(Listed(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, InventoryOrderTest,
    testing::Values(Order{Mode::name,
                          {"axe | Zinc (Alpha)", "Bow | Ash (Beta)", "Bow | Ash (Alpha)",
                           "\xc3\x89"
                           "cu | Mint (Alpha)",
                           "Zed | One (Beta)"}},
                    Order{Mode::price,
                          {"Zed | One (Beta)", "Bow | Ash (Alpha)", "axe | Zinc (Alpha)",
                           "\xc3\x89"
                           "cu | Mint (Alpha)",
                           "Bow | Ash (Beta)"}},
                    Order{Mode::rarity,
                          {"axe | Zinc (Alpha)", "Bow | Ash (Beta)", "Bow | Ash (Alpha)",
                           "\xc3\x89"
                           "cu | Mint (Alpha)",
                           "Zed | One (Beta)"}},
                    Order{Mode::amount,
                          {"Bow | Ash (Alpha)",
                           "\xc3\x89"
                           "cu | Mint (Alpha)",
                           "Bow | Ash (Beta)", "axe | Zinc (Alpha)", "Zed | One (Beta)"}},
                    // Not one of the four: no ordering, so the items stand in catalog order.
                    Order{static_cast<Mode>(7), {}}),
    OrderName);

// A skin that sells out drops from the list at the next load; the others keep their order, and
// the released item, sorted by the first skin's keys, does not disturb it.
TEST_F(InventoryScreensTest, ASoldOutSkinLeavesTheListOnlyWhenItIsLoadedAgain) {
    AuthoredContent content = SortingContent();
    content.inventorySortMode = static_cast<int>(Mode::price);
    Build(content);
    Owned("Alpha", "axe | Zinc") = 2;
    Owned("Alpha", "Bow | Ash") = 1;
    Owned("Beta", "Bow | Ash") = 1;
    inventory->LoadInventoryUI();
    // Ascending by worth: 2, then 5, then 9. The cheapest one is sold out below, so the item that
    // drops out is the first on the list.
    ASSERT_EQ(Listed(), (std::vector<std::string>{"Bow | Ash (Alpha)", "axe | Zinc (Alpha)",
                                                  "Bow | Ash (Beta)"}));
    // Inspecting selects the skin, one increase raises the amount from 0 to 1, and the sale takes
    // the only copy.
    Item("Bow | Ash (Alpha)").InspectSkin();
    inventory->IncreaseSellAmount();
    inventory->SellSkins();
    Pass();

    // A snapshot: the sold-out skin, its old count and the old size stay until the next load.
    EXPECT_EQ(Listed().size(), 3u);
    EXPECT_EQ(Item("Bow | Ash (Alpha)").skinAmountText->Text(), "1");
    EXPECT_EQ(inventory->s_InventorySizeText->Text(), "4/10");

    inventory->LoadInventoryUI();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"axe | Zinc (Alpha)", "Bow | Ash (Beta)"}));
    // The label started at 2 + 1 + 1 = 4 copies, and one has been sold.
    EXPECT_EQ(inventory->s_InventorySizeText->Text(), "3/10");
}

TEST_F(InventoryScreensTest, InspectingShowsTheSkinAndStartsWithNothingToSell) {
    AuthoredContent content = SortingContent();
    // Index 1 is Beta's place in the authored content, before Build reorders the cases. The worth
    // of 249.7 has a fraction so that the label "UC250" shows the rounding.
    content.cases[1]->skins[0]->normalCurrencyWorth = 249.7f;
    Build(content);
    Owned("Beta", "Zed | One") = 2;
    inventory->LoadInventoryUI();
    Pass();
    audio->ClearPlays();

    Item("Zed | One (Beta)").InspectSkin();

    EXPECT_EQ(Clicks(), 1u);
    EXPECT_EQ(game->managers.mainUIManager->selectedMenu, 6);
    EXPECT_EQ(inventory->selectedCaseIndex, CaseIndex("Beta"));
    EXPECT_EQ(inventory->selectedSkinIndex, SkinIndex("Beta", "Zed | One"));
    EXPECT_EQ(inventory->is_NameText->Text(), "Inspecting <i>Zed | One</i> Skin");
    EXPECT_EQ(inventory->is_SkinRarityText->Text(), "Relic");
    EXPECT_EQ(inventory->is_SkinWorthText->Text(), "UC250");
    EXPECT_EQ(inventory->is_SkinAmountText->Text(), "2");
    EXPECT_EQ(inventory->is_RarityImage->GetColor(), RarityManager::instance->GetRarityColor(2));
    // The amount is 0 as soon as the skin is inspected, but the buttons are only checked after the
    // pass that sets them.
    EXPECT_EQ(inventory->CurrentSellAmount(), 0);
    Pass();
    EXPECT_EQ(SellControl(), (Control{"0", false, true, false}));
}

// Each press plays one click; the amount moves by one between 0 and the owned count, and every
// pass sets the three buttons by it.
TEST_F(InventoryScreensTest, TheSellAmountStaysBetweenNoneAndTheOwnedCount) {
    Build(SmallContent());
    Owned("Vault", "Axe | Oak") = 3;
    inventory->LoadInventoryUI();
    Item("Axe | Oak (Vault)").InspectSkin();
    Pass();
    struct Step {
        bool increase;
        Control after;
    };
    // The first step decreases at 0 and the fifth increases at the owned count of 3. Both leave
    // the amount alone yet still click, because the methods are called directly and a disabled
    // button does not stop them.
    const Step steps[] = {
        {false, {"0", false, true, false}}, {true, {"1", true, true, true}},
        {true, {"2", true, true, true}},    {true, {"3", true, false, true}},
        {true, {"3", true, false, true}},   {false, {"2", true, true, true}},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        audio->ClearPlays();
        if (steps[i].increase) {
            inventory->IncreaseSellAmount();
        } else {
            inventory->DecreaseSellAmount();
        }
        EXPECT_EQ(Clicks(), 1u);
        Pass();
        EXPECT_EQ(SellControl(), steps[i].after);
    }
    // Inspecting again starts over at 0.
    Item("Axe | Oak (Vault)").InspectSkin();
    EXPECT_EQ(inventory->CurrentSellAmount(), 0);
}

TEST_F(InventoryScreensTest, SellingTwoOfFiveCreditsTheWalletAndWritesTheSaveAndStatisticsOnce) {
    AuthoredContent content = SmallContent();
    content.cases[1]->skins[1]->normalCurrencyWorth = 12.5f; // Axe | Oak
    Build(content);
    Owned("Vault", "Axe | Oak") = 5;
    inventory->LoadInventoryUI();
    Item("Axe | Oak (Vault)").InspectSkin();
    inventory->IncreaseSellAmount();
    inventory->IncreaseSellAmount();
    Pass();
    audio->ClearPlays();
    // Both counters run on from earlier writes, so the test keeps their values here and compares
    // differences after the sale.
    const std::uint64_t writes = Engine::Files::ReplacementCount();
    const std::uint64_t sideWrites = game->scene.platform.data.SideWrites();

    inventory->SellSkins();

    // The save, and the statistics beside it with the sale.
    EXPECT_EQ(game->scene.platform.data.SideWrites() - sideWrites, 1u);
    EXPECT_EQ(Engine::Files::ReplacementCount() - writes, 2u);
    EXPECT_DOUBLE_EQ(StatsManager::instance->statistics.sales, 25);
    EXPECT_EQ(Clicks(), 1u);
    // Two copies at 12.5 add 25 to the starting 500.
    EXPECT_FLOAT_EQ(CurrencyManager::instance->normalCurrency, 525);
    EXPECT_EQ(Owned("Vault", "Axe | Oak"), 3);
    EXPECT_EQ(inventory->is_SkinAmountText->Text(), "3");
    // The chosen amount survives the sale, because 3 copies are left and 2 can still be sold. That
    // is why the control below shows "2" with all three buttons enabled.
    EXPECT_EQ(inventory->CurrentSellAmount(), 2);
    EXPECT_EQ(game->managers.mainUIManager->selectedMenu, 6);
    EXPECT_EQ(Item("Axe | Oak (Vault)").skinAmountText->Text(), "5"); // the list is not rebuilt
    const SaveData saved = OnDisk();
    EXPECT_FLOAT_EQ(saved.currencyManagerSaveData.normalCurrency, 525);
    // The catalog's indices are valid for the decoded file too, since the saved records keep the
    // catalog's order.
    const auto c = static_cast<std::size_t>(CaseIndex("Vault"));
    const auto s = static_cast<std::size_t>(SkinIndex("Vault", "Axe | Oak"));
    EXPECT_EQ((*(*saved.caseManagerSaveData.casesSaveData)[c]->skins)[s]->amountOwned, 3);
    Pass();
    EXPECT_EQ(SellControl(), (Control{"2", true, true, true}));
}

TEST_F(InventoryScreensTest, SellingEveryCopyDisablesTheControlFromTheNextPass) {
    Build(SmallContent());
    Owned("Crate", "Bow | Dusk") = 2;
    inventory->LoadInventoryUI();
    Item("Bow | Dusk (Crate)").InspectSkin();
    inventory->IncreaseSellAmount();
    inventory->IncreaseSellAmount();
    inventory->SellSkins();

    EXPECT_EQ(inventory->is_SkinAmountText->Text(), "0");
    // Two copies at 8 each on top of the starting 500.
    EXPECT_FLOAT_EQ(CurrencyManager::instance->normalCurrency, 516);
    EXPECT_EQ(inventory->CurrentSellAmount(), 2); // until the pass catches up
    Pass();
    EXPECT_EQ(inventory->CurrentSellAmount(), 0);
    // Decrease follows the amount the pass started with, so it is off one pass later.
    EXPECT_EQ(SellControl(), (Control{"0", true, false, false}));
    Pass();
    EXPECT_EQ(SellControl(), (Control{"0", false, false, false}));
}

// Whatever lowers the count elsewhere (a reset of the inventory) is caught up at the next pass;
// a sale called before that pass sells no copy that is not owned.
TEST_F(InventoryScreensTest, TheControlFollowsACountLoweredElsewhere) {
    Build(SmallContent());
    Owned("Vault", "Axe | Gold") = 4;
    inventory->LoadInventoryUI();
    Item("Axe | Gold (Vault)").InspectSkin();
    for (int i = 0; i < 4; ++i) {
        inventory->IncreaseSellAmount();
    }
    Pass();
    ASSERT_EQ(SellControl(), (Control{"4", true, false, true}));

    // The amount is still 4 while one copy is left, and no pass runs before the sale. One copy at
    // 400 is credited, giving 900; paying for all four would give 2100.
    Owned("Vault", "Axe | Gold") = 1;
    inventory->SellSkins();
    EXPECT_EQ(Owned("Vault", "Axe | Gold"), 0);
    EXPECT_FLOAT_EQ(CurrencyManager::instance->normalCurrency, 900);

    // The sale left the chosen amount at 4, so this pass has to lower it to the new count of 3.
    Owned("Vault", "Axe | Gold") = 3;
    Pass();
    EXPECT_EQ(SellControl(), (Control{"3", true, false, true}));
    Owned("Vault", "Axe | Gold") = -1; // an edited save
    // Two passes are needed here: the first brings the amount down to 0, the second turns the
    // decrease button off.
    Pass();
    Pass();
    EXPECT_EQ(SellControl(), (Control{"0", false, false, false}));
}

// The start selection is case 0, skin 0; when the first case has no skins, nothing can be sold
// and neither the pass nor the list's sort (its released items name that pair) fails.
TEST_F(InventoryScreensTest, AFirstCaseWithoutSkinsDisturbsNothing) {
    AuthoredContent content = SmallContent();
    content.cases.Add(MakeCase("0 Empty"));
    Build(content);
    ASSERT_EQ(Cases().casesData[0]->skins.Count(), 0);
    Owned("Vault", "Axe | Ash") = 1;
    Owned("Crate", "Bow | Dusk") = 1;
    // Cleared after the start, so that the check at the end judges only what the passes and loads
    // below write to the log.
    game->log.lines.clear();
    Pass();
    EXPECT_EQ(SellControl(), (Control{"0", false, false, false}));
    inventory->LoadInventoryUI();
    // Dropping one of the two owned skins makes the second load leave a released item in the
    // group, which is the situation its sort has to cope with.
    Owned("Vault", "Axe | Ash") = 0;
    inventory->LoadInventoryUI();
    Pass();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Bow | Dusk (Crate)"}));
    for (const std::string& line : game->log.lines) {
        // The small content has no advertising settings, which the ad components report.
        if (line.rfind("OnAdsDidError", 0) != 0) {
            ADD_FAILURE() << "logged: " << line;
        }
    }
}

} // namespace
