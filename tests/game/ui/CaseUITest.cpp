/*
 * Checks the case browser in a small scene filled by hand: the case list, the case inspection, the
 * skin list and the skin inspection. A test adds rarities, cases and skins to an OpeningScene,
 * calls its Start(), then calls the browser or its list items directly and reads the texts,
 * colours, icons, menu number and sounds they leave. List items come from a pool and stay in their
 * container when released, so the order of the children and the indices of inactive ones are
 * checked too. The catalog may hold cases in another order than they were added.
 */
#include "game/ui/CaseUI.h"

#include "engine/draw/RichText.h"
#include "tests/game/OpeningScene.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Engine::SceneObject;

const Engine::Color grey{0.6f, 0.6f, 0.6f, 1};
const Engine::Color blue{0.2f, 0.4f, 1, 1};
const Engine::Color relicGold{1, 0.8f, 0.1f, 1};

// Common, Rare and Relic get the rarity indices 0, 1 and 2, which the third argument of MakeSkin
// refers to. Their colours differ, so an item that took the colour of another rarity is noticed.
void ThreeRarities(OpeningScene& game) {
    game.rarities->raritys.Add(MakeRarity("Common", 5, grey, "WinCommon"));
    game.rarities->raritys.Add(MakeRarity("Rare", 2, blue, "WinRare"));
    game.rarities->raritys.Add(MakeRarity("Relic", 1, relicGold, "WinRelic"));
}

std::shared_ptr<CaseObject> ColouredCase(std::string name,
                                         std::initializer_list<std::shared_ptr<Skin>> skins,
                                         float cost, bool free, Engine::Color color) {
    auto made = MakeCase(std::move(name), skins, cost, free);
    made->mainColor = color;
    return made;
}

// The children of a list container, in sibling order.
std::vector<SceneObject*> Children(const SceneObject& layout) {
    // Inactive children are included, so callers that want just the shown items filter by
    // ActiveSelf(). The pointers belong to the scene; nothing here owns them.
    std::vector<SceneObject*> children;
    for (std::size_t i = 0; i < layout.ChildCount(); ++i) {
        children.push_back(&layout.Child(i));
    }
    return children;
}

std::vector<std::string> ShownCaseNames(const OpeningScene& game) {
    std::vector<std::string> names;
    for (SceneObject* item : Children(*game.browser->c_Layout)) {
        if (item->ActiveSelf()) {
            names.push_back(item->GetComponent<ThisCaseUI>()->caseNameText->Text());
        }
    }
    return names;
}

// The shown skins by icon, so that skins of equal names are told apart.
std::vector<Engine::SpriteRef> ShownSkinIcons(const OpeningScene& game) {
    std::vector<Engine::SpriteRef> icons;
    for (SceneObject* item : Children(*game.browser->s_Layout)) {
        if (item->ActiveSelf()) {
            icons.push_back(item->GetComponent<ThisPreviewSkinUI>()->skinIconImage->GetSprite());
        }
    }
    return icons;
}

// The case inspection view, for a case changed in place between rows: the cost line and Open
// (free, or a wallet of at least the cost), with the title, colours, icon and one click.
TEST(CaseUIInspectCase, TheCostLineAndOpenFollowTheCaseAndTheWallet) {
    OpeningScene game;
    ThreeRarities(game);
    game.cases->casesData.Add(
        ColouredCase("Crate", {MakeSkin("Blade | Dawn", 3, 0)}, 0, false, blue));
    game.Start();
    // A reference into the catalog, so the rows below change the very case that the browser reads.
    CaseObject& shown = *game.cases->casesData[0];
    struct Row {
        bool free;
        float cost;
        float wallet;
        const char* line;
        bool open;
    };
    // The wallet is compared with the exact cost and not with the text: 100.01 reads UC100 but
    // stays closed for a wallet of 100. Halves round up in the text, so 0.5 reads UC1. A cost of 0
    // without the free flag reads UC0, while the free case shows Free despite its 500 and opens
    // with an empty wallet.
    const Row rows[] = {{true, 500, 0, "Free", true},          {false, 100, 100, "UC100", true},
                        {false, 100.01f, 100, "UC100", false}, {false, 100, 99.99f, "UC100", false},
                        {false, 249.6f, 1000, "UC250", true},  {false, 0, 0, "UC0", true},
                        {false, 0.5f, 1, "UC1", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.line) + " with a wallet of " + std::to_string(row.wallet));
        shown.free = row.free;
        shown.normalCurrencyOpenCost = row.cost;
        game.currency->normalCurrency = row.wallet;
        // Goes back to menu 0, as the row before left menu 2 selected and the check below would
        // then pass without a change. The sounds are cleared after this, so that what is recorded
        // comes from InspectCaseUI.
        game.main->ChangeUI(0, false);
        game.backend->ClearPlays();
        game.browser->InspectCaseUI();
        EXPECT_EQ(game.browser->ic_NameText->Text(), "Inspecting <i>Crate</i> Case");
        EXPECT_EQ(game.browser->ic_CostText->Text(), row.line);
        EXPECT_EQ(game.browser->ic_OpenButton->Interactable(), row.open);
        EXPECT_EQ(game.browser->ic_RarityGradient->color1, blue);
        EXPECT_EQ(game.browser->ic_RarityOutline->color, blue);
        EXPECT_EQ(game.browser->ic_IconImage->GetSprite(), shown.iconSprite);
        EXPECT_EQ(game.main->selectedMenu, 2);
        EXPECT_EQ(game.Sounds(), (std::vector<std::string>{"UIClick"}));
    }
}

// The inventory-full panel shows from a count equal to the capacity; Open does not depend on it.
TEST(CaseUIInspectCase, TheInventoryFullPanelShowsAtCapacityWithoutBlockingOpen) {
    OpeningScene game;
    ThreeRarities(game);
    game.inventory->inventoryMaxSize = 2;
    game.cases->casesData.Add(MakeCase("Crate", {MakeSkin("Blade | Dawn", 3, 0)}, 0, true));
    game.Start();
    // With a capacity of 2, owning 0 or 1 hides the panel and 2 or 3 shows it; 3 covers a count
    // already past the limit. The case is free, so the wallet has no say in whether Open is
    // enabled.
    for (int owned : {0, 1, 2, 3}) {
        game.Record(0, 0).amountOwned = owned;
        game.browser->InspectCaseUI();
        EXPECT_EQ(game.browser->ic_InventoryFullPanel->ActiveSelf(), owned >= 2) << owned;
        EXPECT_TRUE(game.browser->ic_OpenButton->Interactable()) << owned;
    }
}

// Three cases whose culture-aware order (Äpfel, apple, Banana) differs from the byte order
// (Banana, apple, Äpfel) and from the catalog's identifier order.
TEST(CaseUICaseList, ItemsShowEveryCaseInNameOrderAndInspectTheirOwnCase) {
    OpeningScene game;
    ThreeRarities(game);
    game.cases->casesData.Add(ColouredCase("apple", {MakeSkin("A1")}, 10, false, grey));
    game.cases->casesData.Add(ColouredCase("Banana", {MakeSkin("B1")}, 20, false, blue));
    // The two escapes are the UTF-8 bytes of Ä. The second one ends at the p, which is no
    // hexadecimal digit; a letter from a to f there would be read as part of it.
    game.cases->casesData.Add(ColouredCase("\xc3\x84pfel", {MakeSkin("C1")}, 30, false, relicGold));
    game.Start();
    // Moved off on both axes, so the check for (0, 1) below proves that opening the list sets x as
    // well as y.
    game.browser->c_ScrollRect->SetNormalizedPosition({0.4f, 0.1f});
    game.backend->ClearPlays();
    game.browser->LoadCasesUI();
    EXPECT_EQ(ShownCaseNames(game), (std::vector<std::string>{"\xc3\x84pfel", "apple", "Banana"}));
    EXPECT_EQ(game.main->selectedMenu, 1);
    EXPECT_EQ(game.Sounds(), (std::vector<std::string>{"UIClick"}));
    EXPECT_EQ(game.browser->c_ScrollRect->NormalizedPosition(), (Engine::Vector2{0, 1}));
    for (SceneObject* item : Children(*game.browser->c_Layout)) {
        const auto& entry = *item->GetComponent<ThisCaseUI>();
        // The items are in list order and the catalog in its own, so an item is compared with the
        // case its caseIndex points to and not with the one at its position.
        const CaseObject& shown = *game.cases->casesData[entry.caseIndex];
        SCOPED_TRACE(shown.caseName);
        EXPECT_EQ(entry.caseNameText->Text(), shown.caseName);
        EXPECT_EQ(entry.caseIconImage->GetSprite(), shown.iconSprite);
        EXPECT_EQ(entry.caseRarityImage->GetColor(), shown.mainColor);
        EXPECT_EQ(item->GetComponent<Brackenfold::Gradient::Gradient>()->color1, shown.mainColor);
    }

    // Pressing the second item inspects the case it shows.
    auto& second = *game.browser->c_Layout->Child(1).GetComponent<ThisCaseUI>();
    game.backend->ClearPlays();
    second.InspectCase();
    EXPECT_EQ(game.browser->selectedCaseIndex, game.CaseIndex("apple"));
    EXPECT_EQ(game.browser->ic_NameText->Text(), "Inspecting <i>apple</i> Case");
    EXPECT_EQ(game.main->selectedMenu, 2);
    EXPECT_EQ(game.Sounds(), (std::vector<std::string>{"UIClick"}));
}

// By price, then by name; a free case sorts by its authored cost, not as 0.
TEST(CaseUICaseList, PriceOrderBreaksTiesByNameAndKeepsAFreeCaseAtItsCost) {
    OpeningScene game;
    ThreeRarities(game);
    game.cases->casesData.Add(MakeCase("Beta", {MakeSkin("S1")}, 500));
    game.cases->casesData.Add(MakeCase("Zed Free", {MakeSkin("S2")}, 500, true));
    game.cases->casesData.Add(MakeCase("alpha", {MakeSkin("S3")}, 500));
    game.cases->casesData.Add(MakeCase("Mid", {MakeSkin("S4")}, 100));
    game.cases->casesData.Add(MakeCase("Top", {MakeSkin("S5")}, 2500));
    game.browser->casesSortMode = CaseUI::CasesSortMode::price;
    game.Start();
    game.browser->LoadCasesUI();
    // Mid costs 100 and comes first, Top with 2500 last. The three at 500 follow the name, with
    // alpha before Beta despite its small letter. Counted as 0, the free case would stand in front
    // of Mid.
    EXPECT_EQ(ShownCaseNames(game),
              (std::vector<std::string>{"Mid", "alpha", "Beta", "Zed Free", "Top"}));
    // The pool walks the new order next time.
    std::vector<SceneObject*> group = game.Copies(OpeningScene::caseKey);
    EXPECT_EQ(group, Children(*game.browser->c_Layout));
}

// Items the list does not refill (here two extra copies made earlier) are released with index 0
// and sort as the case at index 0.
TEST(CaseUICaseList, ReleasedItemsSortAsTheFirstCase) {
    OpeningScene game;
    ThreeRarities(game);
    game.cases->casesData.Add(MakeCase("Cedar", {MakeSkin("S1")}));
    game.cases->casesData.Add(MakeCase("Alder", {MakeSkin("S2")}));
    game.cases->casesData.Add(MakeCase("Birch", {MakeSkin("S3")}));
    game.Start();
    for (int i = 0; i < 5; ++i) {
        // The copies start at index 2, so a 0 found later was written by the release and is not
        // left over. Three cases take three of the five, and two remain.
        game.pool->GetPooledObject(OpeningScene::caseKey)->GetComponent<ThisCaseUI>()->caseIndex =
            2;
    }
    game.browser->LoadCasesUI();
    const std::string first = game.cases->casesData[0]->caseName;
    std::vector<std::string> order;
    for (SceneObject* item : Children(*game.browser->c_Layout)) {
        const auto& entry = *item->GetComponent<ThisCaseUI>();
        order.push_back(item->ActiveSelf() ? entry.caseNameText->Text() : "(released)");
        if (!item->ActiveSelf()) {
            EXPECT_EQ(entry.caseIndex, 0);
        }
    }
    std::vector<std::string> expected{"Alder", "Birch", "Cedar"};
    const auto at = std::find(expected.begin(), expected.end(), first);
    ASSERT_NE(at, expected.end());
    // The shown item comes before the released ones that share its key. If the case at index 0 is
    // Alder, the order is Alder, two released, Birch, Cedar. The ASSERT above matters because at +
    // 1 would be invalid for end().
    expected.insert(at + 1, {"(released)", "(released)"});
    EXPECT_EQ(order, expected);
}

// The skin list in each order, run one after the other on the same items: names in the
// culture's order (Ämber before axe before Bolt), worth then name, rarity then name. The two
// "Twin" skins have equal keys in every order and keep their order.
TEST(CaseUISkinList, EachOrderSortsByItsKeysAndKeepsEqualSkinsInOrder) {
    OpeningScene game;
    ThreeRarities(game);
    // Worth and rarity both have ties for the name to settle: by worth, Kite and Bolt share 5 and
    // axe and Ämber share 20; by rarity, axe and the twins share 0 and Kite and Ämber share 1.
    auto kite = MakeSkin("Kite", 5, 1);
    auto axe = MakeSkin("axe", 20, 0);
    auto bolt = MakeSkin("Bolt", 5, 2);
    auto amber = MakeSkin("\xc3\x84mber", 20, 1);
    auto twinA = MakeSkin("Twin", 10, 0);
    auto twinB = MakeSkin("Twin", 10, 0);
    game.cases->casesData.Add(MakeCase("Crate", {kite, axe, twinA, bolt, amber, twinB}));
    game.Start();
    // The registry keeps skins of one name in their authored order.
    const SkinList& skins = game.cases->casesData[0]->skins;
    int a = -1;
    int b = -1;
    for (int i = 0; i < skins.Count(); ++i) {
        a = skins[i] == twinA ? i : a;
        b = skins[i] == twinB ? i : b;
    }
    // The expected lists below put twinA first, which rests on the catalog holding it before
    // twinB. A twinB that was not found fails here too, as -1 cannot be greater than a.
    ASSERT_LT(a, b);

    struct Order {
        CaseUI::SkinsSortMode mode;
        std::vector<std::shared_ptr<Skin>> expected;
    };
    // The name order comes twice: the last run starts from items left in rarity order and must
    // give the same result as the first.
    const Order orders[] = {
        {CaseUI::SkinsSortMode::name, {amber, axe, bolt, kite, twinA, twinB}},
        {CaseUI::SkinsSortMode::price, {bolt, kite, twinA, twinB, amber, axe}},
        {CaseUI::SkinsSortMode::rarity, {axe, twinA, twinB, amber, kite, bolt}},
        {CaseUI::SkinsSortMode::name, {amber, axe, bolt, kite, twinA, twinB}},
    };
    for (const Order& order : orders) {
        SCOPED_TRACE("mode " + std::to_string(static_cast<int>(order.mode)));
        game.browser->skinsSortMode = order.mode;
        game.browser->LoadPreviewSkinsUI();
        std::vector<Engine::SpriteRef> expected;
        for (const auto& skin : order.expected) {
            expected.push_back(skin->iconSprite);
        }
        EXPECT_EQ(ShownSkinIcons(game), expected);
        EXPECT_EQ(game.Copies(OpeningScene::skinKey), Children(*game.browser->s_Layout));
    }
    // The items are in name order now and skins is in the catalog's, so skinIndex is what ties an
    // item to its skin.
    for (SceneObject* item : Children(*game.browser->s_Layout)) {
        const auto& entry = *item->GetComponent<ThisPreviewSkinUI>();
        const Skin& skin = *skins[entry.skinIndex];
        SCOPED_TRACE(skin.skinName);
        const Engine::Color color = game.rarities->GetRarityColor(skin.rarityIndex);
        EXPECT_EQ(entry.skinNameText->Text(), skin.skinName);
        EXPECT_EQ(entry.skinIconImage->GetSprite(), skin.iconSprite);
        EXPECT_EQ(entry.skinRarityImage->GetColor(), color);
        EXPECT_EQ(item->GetComponent<Brackenfold::Gradient::Gradient>()->color1, color);
    }
}

// A list of 5 skins after one of 12: 5 items shown, the other 7 stay in the pool inactive with
// index 0, sorted as the new case's skin 0; no new copies are made.
TEST(CaseUISkinList, AShorterListReleasesTheRestWithIndex0) {
    OpeningScene game;
    ThreeRarities(game);
    auto big = MakeCase("Big");
    for (int i = 0; i < 12; ++i) {
        big->skins.Add(MakeSkin("Big " + std::to_string(10 + i), 1, i % 3));
    }
    auto small = MakeCase("Small");
    for (const char* name : {"Echo", "Delta", "Alpha", "Charlie", "Bravo"}) {
        small->skins.Add(MakeSkin(name));
    }
    game.cases->casesData.Add(big);
    game.cases->casesData.Add(small);
    game.Start();
    game.browser->selectedCaseIndex = game.CaseIndex("Big");
    game.browser->LoadPreviewSkinsUI();
    EXPECT_EQ(ShownSkinIcons(game).size(), 12u);
    game.browser->selectedCaseIndex = game.CaseIndex("Small");
    game.browser->LoadPreviewSkinsUI();
    EXPECT_EQ(game.Copies(OpeningScene::skinKey).size(), 12u);
    EXPECT_EQ(game.browser->s_CaseNameText->Text(), "<i>Small</i> Skins");

    const std::string first = small->skins[0]->skinName;
    std::vector<std::string> order;
    for (SceneObject* item : Children(*game.browser->s_Layout)) {
        const auto& entry = *item->GetComponent<ThisPreviewSkinUI>();
        order.push_back(item->ActiveSelf() ? entry.skinNameText->Text() : "(released)");
        if (!item->ActiveSelf()) {
            EXPECT_EQ(entry.skinIndex, 0);
        }
    }
    std::vector<std::string> expected{"Alpha", "Bravo", "Charlie", "Delta", "Echo"};
    const auto at = std::find(expected.begin(), expected.end(), first);
    ASSERT_NE(at, expected.end());
    // The released items share the key of the skin at index 0 and follow its shown item. With
    // Alpha there, the order is Alpha, seven released, Bravo and so on, 5 + 7 = 12 children.
    expected.insert(at + 1, 7, "(released)");
    EXPECT_EQ(order, expected);
}

// Each list releases only the items of its own container.
TEST(CaseUISkinList, EachListReleasesOnlyItsOwnItems) {
    OpeningScene game;
    ThreeRarities(game);
    game.cases->casesData.Add(
        MakeCase("Crate", {MakeSkin("Aa"), MakeSkin("Bb"), MakeSkin("Cc")}, 0, true));
    game.cases->casesData.Add(MakeCase("Vault", {MakeSkin("Dd")}, 100));
    game.Start();
    game.browser->LoadPreviewSkinsUI();
    // Takes a picture of a container as pairs of active flag and index. A release clears the flag
    // and sets the index to 0, so two equal pictures show that the container was left alone. The
    // getter is passed in because the two lists use different components.
    auto indices = [](const SceneObject& layout, auto index) {
        std::vector<std::pair<bool, int>> seen;
        for (SceneObject* item : Children(layout)) {
            seen.emplace_back(item->ActiveSelf(), index(*item));
        }
        return seen;
    };
    auto skinIndex = [](const SceneObject& item) {
        return item.GetComponent<ThisPreviewSkinUI>()->skinIndex;
    };
    auto caseIndex = [](const SceneObject& item) {
        return item.GetComponent<ThisCaseUI>()->caseIndex;
    };
    const auto skinsBefore = indices(*game.browser->s_Layout, skinIndex);
    ASSERT_EQ(skinsBefore.size(), 3u);
    game.browser->LoadCasesUI();
    EXPECT_EQ(indices(*game.browser->s_Layout, skinIndex), skinsBefore);
    const auto casesBefore = indices(*game.browser->c_Layout, caseIndex);
    ASSERT_EQ(casesBefore.size(), 2u);
    // Vault has one skin where Crate had three, so this call releases skin items; the case items
    // must come through it unchanged.
    game.browser->selectedCaseIndex = 1;
    game.browser->LoadPreviewSkinsUI();
    EXPECT_EQ(indices(*game.browser->c_Layout, caseIndex), casesBefore);
}

// A case without skins shows its title over an empty list; Open stays disabled for it.
TEST(CaseUISkinList, ACaseWithoutSkinsShowsItsTitleAndNoItems) {
    OpeningScene game;
    ThreeRarities(game);
    game.cases->casesData.Add(
        MakeCase("Crate", {MakeSkin("Aa"), MakeSkin("Bb"), MakeSkin("Cc")}, 0, true));
    // Free, so that a lack of money cannot be the reason why Open is disabled below.
    game.cases->casesData.Add(MakeCase("Empty", {}, 0, true));
    game.Start();
    game.browser->selectedCaseIndex = game.CaseIndex("Crate");
    // Three items are shown first, so that the empty list further down has to come from releasing
    // them.
    game.browser->LoadPreviewSkinsUI();
    game.browser->selectedCaseIndex = game.CaseIndex("Empty");
    game.browser->InspectCaseUI();
    EXPECT_FALSE(game.browser->ic_OpenButton->Interactable());
    game.browser->s_ScrollRect->SetNormalizedPosition({0, 0.2f});
    game.backend->ClearPlays();
    game.browser->LoadPreviewSkinsUI();
    EXPECT_EQ(game.browser->s_CaseNameText->Text(), "<i>Empty</i> Skins");
    EXPECT_TRUE(ShownSkinIcons(game).empty());
    EXPECT_EQ(game.main->selectedMenu, 3);
    EXPECT_EQ(game.Sounds(), (std::vector<std::string>{"UIClick"}));
    EXPECT_EQ(game.browser->s_ScrollRect->NormalizedPosition(), (Engine::Vector2{0, 1}));
}

// The skin inspection, reached from a skin list item: the title in the singular, the rarity,
// the worth in "F0" after "UC", the rarity's colours and the icon, with one click.
TEST(CaseUISkinInspection, AnItemShowsItsSkinWithItsWorthRounded) {
    OpeningScene game;
    ThreeRarities(game);
    auto relic = MakeSkin("Dragon | Lore", 249.7f, 2);
    game.cases->casesData.Add(MakeCase("Crate", {MakeSkin("Aa", 1, 0), relic}, 0, true));
    game.Start();
    game.browser->LoadPreviewSkinsUI();
    ThisPreviewSkinUI* item = nullptr;
    // The item is found by its text, since its place among the children depends on the sort order.
    // Without a match the pointer stays null, which the ASSERT below catches before it is used.
    for (SceneObject* each : Children(*game.browser->s_Layout)) {
        auto* entry = each->GetComponent<ThisPreviewSkinUI>();
        item = entry->skinNameText->Text() == relic->skinName ? entry : item;
    }
    ASSERT_NE(item, nullptr);
    for (const auto& [worth, text] :
         {std::pair{249.7f, "UC250"}, std::pair{0.5f, "UC1"}, std::pair{1234.4f, "UC1234"}}) {
        SCOPED_TRACE(text);
        // Changed after the list was filled, so the inspection has to read the worth from the skin
        // when the item is pressed. The text is rounded to whole units: 249.7 gives 250, 0.5 gives
        // 1 and 1234.4 gives 1234.
        relic->normalCurrencyWorth = worth;
        game.backend->ClearPlays();
        item->PreviewSkin();
        EXPECT_EQ(game.browser->is_NameText->Text(), "Inspecting <i>Dragon | Lore</i> Skin");
        EXPECT_EQ(game.browser->is_RarityText->Text(), "Relic");
        EXPECT_EQ(game.browser->is_WorthText->Text(), text);
        EXPECT_EQ(game.browser->is_RarityGradient->color1, relicGold);
        EXPECT_EQ(game.browser->is_RarityOutline->color, relicGold);
        EXPECT_EQ(game.browser->is_IconImage->GetSprite(), relic->iconSprite);
        EXPECT_EQ(game.main->selectedMenu, 4);
        EXPECT_EQ(game.Sounds(), (std::vector<std::string>{"UIClick"}));
        EXPECT_EQ(game.browser->selectedCaseIndex, 0);
    }
}

} // namespace

namespace {
// What a label's marked-up text shows: the characters, with the italic ones in [brackets].
std::string Shown(const std::string& text) {
    std::vector<Engine::Draw::StyledChar> parsed;
    Engine::Draw::ParseRichText(text, parsed);
    std::string shown;
    // Holds the style of the character before, so a bracket is added just where it changes: a
    // title with Crate in italics becomes Inspecting [Crate] Case. A text that ends in italics has
    // no further change, which is why the return adds the last bracket.
    bool italic = false;
    for (const auto& c : parsed) {
        const bool now = c.style == Engine::Draw::FontStyle::Italic;
        if (now != italic) {
            shown += now ? "[" : "]";
            italic = now;
        }
        // Keeps one byte of the codepoint, which is enough for the ASCII names used below; a
        // character such as Ä would not come out as its UTF-8 bytes.
        shown += static_cast<char>(c.codepoint);
    }
    return shown + (italic ? "]" : "");
}
} // namespace

// Names with markup in them show as written, in the places and styles ordinary names have.
TEST(CaseUINames, NamesAreTextNotMarkup) {
    OpeningScene game;
    ThreeRarities(game);
    // The case name opens italics without closing them, and the skin name closes them before
    // opening. Taken as markup, these characters would vanish from the shown text and change the
    // style of what follows.
    game.cases->casesData.Add(
        ColouredCase("<i>Ital", {MakeSkin("</i>Bold<i>x", 3, 0)}, 0, true, blue));
    game.Start();
    game.browser->LoadCasesUI();
    EXPECT_EQ(
        Shown(game.browser->c_Layout->Child(0).GetComponent<ThisCaseUI>()->caseNameText->Text()),
        "<i>Ital");
    game.browser->InspectCaseUI();
    // The name is italic as an ordinary one would be, and the style ends with it: Case stands
    // outside the brackets.
    EXPECT_EQ(Shown(game.browser->ic_NameText->Text()), "Inspecting [<i>Ital] Case");
    game.browser->LoadPreviewSkinsUI();
    EXPECT_EQ(Shown(game.browser->s_CaseNameText->Text()), "[<i>Ital] Skins");
    const SceneObject& skin = game.browser->s_Layout->Child(0);
    // List items show the name without italics, so no square brackets are expected here.
    EXPECT_EQ(Shown(skin.GetComponent<ThisPreviewSkinUI>()->skinNameText->Text()), "</i>Bold<i>x");
}
