/*
 * Builds the two inventory screens, the list of owned skins and the page of one skin, and the
 * InventoryUI component that runs them. BuildInventoryScreens creates that component first, and
 * the two screen builders then fill in its references to the labels, buttons and containers they
 * make. The list screen also builds the template of one item and queues it for the pool, which
 * copies it into the list. Most buttons get only a name here and are bound later by the wiring
 * table; the item's button, the filter choices, the lock toggle and the list's back button are
 * bound on the spot.
 */
#include "engine/ui/Placement.h"
#include "game/data/RarityManager.h"
#include "game/scene/ChoiceDropdown.h"
#include "game/scene/EmptyListNotice.h"
#include "game/scene/OrientationLayout.h"
#include "game/scene/RarityCaption.h"
#include "game/scene/SceneInterface.h"
#include "game/scene/SceneStyle.h"
#include "game/ui/InventoryToolTexts.h"
#include "game/ui/InventoryUI.h"
#include "game/ui/ScreenIndex.h"
#include "game/ui/ThisInventorySkinUI.h"
#include "game/widgets/DropdownChoice.h"
#include "game/widgets/UIManager.h"

#include <vector>

using Engine::SceneObject;
using Engine::Draw::HorizontalAlignment;
using Engine::Draw::VerticalAlignment;
namespace Style = SceneStyle;

namespace {

// Used both for the grid's cells and for the item template's size, so that a copy fills its cell
// exactly.
constexpr Engine::Vector2 itemCell{204, 250};

// The four orders by their enumeration values, as the size bar names them.
TextKey SortCaption(int mode) {
    // 0 and any number without a case of its own read as sorted by name, so an unexpected setting
    // still gives a caption.
    switch (mode) {
    case 1:
        return TextKey{"inventory.sorted.worth"};
    case 2:
        return TextKey{"inventory.sorted.rarity"};
    case 3:
        return TextKey{"inventory.sorted.amount"};
    default:
        return TextKey{"inventory.sorted.name"};
    }
}

// Under the list while nothing is owned: what the screen is for and how to fill it. The
// inventory rewrites its texts while a filter hides what is owned.
SceneObject& MakeEmptyNotice(InterfaceContext& context, SceneObject& parent,
                             InventoryUI& inventory) {
    // Makes the card hidden and with empty texts. EmptyListNotice decides when it is shown, and
    // InventoryUI writes the heading and the message through the two references set here.
    SceneBuilder& build = context.build;
    Engine::UI::RoundedRect& card = build.Panel(
        "EmptyInventoryNotice", parent, Box::Pin({0.5f, 0.55f}, {520, 250}), Style::surface, 22);
    // The card lies over the scroll view, so it must not take the pointer from it.
    card.catchesPointer = false;
    Engine::UI::RoundedRect& accent =
        build.Panel("EmptyInventoryAccent", card.Object(), Box::Top(6, 0, 60, 60), Style::gold, 3);
    accent.catchesPointer = false;
    build.Text("EmptyInventoryGlyph", card.Object(), Box::Top(64, 28), "\u2630", 48, Style::gold,
               HorizontalAlignment::Center);
    inventory.emptyHeading =
        build.Text("EmptyInventoryHeading", card.Object(), Box::Top(40, 100, 28, 28), "",
                   Style::headingSize, Style::text, HorizontalAlignment::Center);
    Engine::UI::Label& message = build.Text(
        "EmptyInventoryMessage", card.Object(), Box::Inset(40, 40, 148, 20), "", Style::bodySize,
        Style::muted, HorizontalAlignment::Center, VerticalAlignment::Top);
    // The card is 520 wide with 40 kept free on each side, which leaves lines of 440; a longer
    // message has to wrap to stay inside.
    message.SetWrap(true);
    inventory.emptyMessage = message;
    card.Object().SetActive(false);
    return card.Object();
}

// The height of one row of tools. The list screen also works out where its list begins from it, so
// changing it moves both together.
constexpr float toolsRow = 56;
// The total worth starts 16 units to the right of this width in both orientations, so a wider
// filter pushes it along.
constexpr float filterWidth = 280;

// A padlock drawn in gold on a dark badge at the item's top left: a shackle (a ring: a gold
// rounded rectangle with the badge's colour inside) over the body. Shown while the skin is locked.
SceneObject& MakeLockBadge(InterfaceContext& context, SceneObject& item) {
    // The parts are stacked in the order they are made. Measured from the badge's centre, the
    // shackle spans -4 to 16 in height and the body -14 to 4, so the body, made last, covers the
    // shackle's lowest 8 units and the ring looks closed by it.
    SceneBuilder& build = context.build;
    const Engine::Color badgeColor = Style::Hex(0x10141D);
    Engine::UI::RoundedRect& badge =
        build.Panel("skinLockImage", item, Box::Pin({0, 1}, {40, 40}, {10, -16}), badgeColor, 12);
    badge.catchesPointer = false;
    Engine::UI::RoundedRect& shackle = build.Panel(
        "LockShackle", badge.Object(), Box::Pin({0.5f, 0.5f}, {18, 20}, {0, 6}), Style::gold, 9);
    shackle.catchesPointer = false;
    // Insets of 4, 4, 4 and 6 in the 18 by 20 shackle leave a 10 by 10 square, which a radius of 5
    // rounds to a circle. It has to keep the badge's colour, or the ring would look filled.
    build.Panel("LockShackleInside", shackle.Object(), Box::Inset(4, 4, 4, 6), badgeColor, 5)
        .catchesPointer = false;
    build
        .Panel("LockBody", badge.Object(), Box::Pin({0.5f, 0.5f}, {26, 18}, {0, -5}), Style::gold,
               4)
        .catchesPointer = false;
    badge.Object().SetActive(false);
    return badge.Object();
}

// The row under the size bar: the filter, the total worth, selling duplicates and the trade-up
// contract; in portrait the buttons go on a second row.
void MakeInventoryTools(InterfaceContext& context, SceneObject& body, InventoryUI& inventory) {
    // Each part of the row carries an OrientationLayout with one box for landscape and one for
    // portrait, so moving a part means changing both boxes.
    SceneBuilder& build = context.build;
    SceneObject& tools = build.Element("InventoryTools", body, Box::Top(toolsRow, 80));
    auto& toolsLayout = tools.AddComponent<OrientationLayout>();
    toolsLayout.landscape = Box::Top(toolsRow, 80, Style::margin, Style::margin);
    // Two rows of 56 and a gap of 12 make 124 units in portrait, against 56 in landscape.
    toolsLayout.portrait = Box::Top(2 * toolsRow + 12, 80, Style::margin, Style::margin);

    const ChoiceDropdown filter =
        MakeChoiceDropdown(context,
                           {"inv_FilterDropdown", "inv_FilterTitleText", "inv_FilterList",
                            "inv_FilterScroll", "inv_FilterLayout"},
                           tools, Box::Pin({0, 1}, {filterWidth, toolsRow}), filterWidth, 7);

    // The choices share one range of numbers: 0 is everything, 1 up to the rarity count are the
    // rarities, and the cases follow. With 6 rarities, the rarities are 1 to 6 and the first case
    // is 7. The numbers do not follow the order on screen, where the cases come before the
    // rarities, and InventoryUI has to read them by the same rule.
    const int rarityCount = context.content.raritys.Count();
    std::vector<DropdownChoice*> choices;
    choices.push_back(
        &AddDropdownChoice(context, filter, "All", TextKey{"inventory.filter.all"}, 0));
    // The cases first: only those with copies are listed, usually a few. The case registry's
    // order is known only once it has sorted: the inventory names them.
    for (int c = 0; c < context.content.cases.Count(); ++c) {
        // The caption stays empty because the number stands for a position among the cases and not
        // for a particular one; putting a name from the content here could mislabel it once the
        // registry has sorted.
        choices.push_back(&AddDropdownChoice(context, filter, "", 1 + rarityCount + c));
    }
    for (int r = 0; r < rarityCount; ++r) {
        choices.push_back(
            &AddDropdownChoice(context, filter, context.content.raritys[r]->rarityName, 1 + r));
        ShowRarityName(*choices.back()->choiceText, context.content.raritys[r]);
    }
    // One handler serves every choice, so a choice added to the vector above needs no binding of
    // its own.
    for (DropdownChoice* choice : choices) {
        choice->onChosen.Bind(inventory, &InventoryUI::ChooseFilter);
    }
    inventory.inv_FilterDropdown = filter.dropdown;
    inventory.filterLayout = filter.list;

    SceneObject& worth = build.Element("TotalWorth", tools, Box{});
    auto& worthLayout = worth.AddComponent<OrientationLayout>();
    // In landscape the worth fills what is left between the filter and the buttons: 280 + 16 = 296
    // units are kept free on the left, and 2 * 200 + 2 * 12 = 424 on the right for two buttons and
    // their gaps.
    worthLayout.landscape = Box::Inset(filterWidth + 16, 2 * 200 + 2 * 12, 0, 0);
    worthLayout.portrait = Box::Top(toolsRow, 0, filterWidth + 16, 0);
    build.Text("TotalWorthCaption", worth, Box::Area({0, 0.5f}, {1, 1}),
               TextKey{"inventory.total_worth"}, Style::captionSize, Style::muted,
               HorizontalAlignment::Right);
    inventory.inv_TotalWorthText =
        build.Text("inv_TotalWorthText", worth, Box::Area({0, 0}, {1, 0.55f}), "UC0.00",
                   Style::bodySize, Style::gold, HorizontalAlignment::Right);

    Engine::UI::Button& sellDuplicates =
        build.MakeButton("inv_SellDuplicatesButton", tools, Box{},
                         TextKey{"inventory.sell_duplicates"}, ButtonKind::Secondary);
    auto& sellLayout = sellDuplicates.Object().AddComponent<OrientationLayout>();
    // Moved left by 212, the trade-up button's width of 200 and a gap of 12, so that the two stand
    // side by side at the right edge.
    sellLayout.landscape = Box::Pin({1, 1}, {200, toolsRow}, {-212, 0});
    // Anchored to the bottom edge alone, the box has no height of its own; the top inset of minus
    // one row raises it to 56. This button takes the left half and the trade-up button the right,
    // each 6 short of the middle, which leaves a gap of 12.
    sellLayout.portrait = Box::Area({0, 0}, {0.5f, 0}, 0, 6, -toolsRow, 0);
    inventory.inv_SellDuplicatesButton = sellDuplicates;
    Engine::UI::Button& tradeUp = build.MakeButton(
        "inv_TradeUpButton", tools, Box{}, TextKey{"inventory.trade_up"}, ButtonKind::Primary);
    auto& tradeLayout = tradeUp.Object().AddComponent<OrientationLayout>();
    tradeLayout.landscape = Box::Pin({1, 1}, {200, toolsRow});
    tradeLayout.portrait = Box::Area({0.5f, 0}, {1, 0}, 6, 0, -toolsRow, 0);
}

void BuildInventoryListScreen(InterfaceContext& context, InventoryUI& inventory) {
    SceneBuilder& build = context.build;
    UIManager& main = context.mainUIManager;
    ScreenOptions options;
    options.title = TextKey{"inventory.title"};
    // This back button's action is set here through `options.back`, and the wiring table has no
    // row for its name. The skin screen does the opposite: it gives only the name
    // `LoadInventoryUI`, which the table binds.
    options.backName = "ChangeUI(0)";
    options.back = SwitchTo(main, Screen::mainMenu);
    ScreenFrame frame = MakeScreen(context, "InventoryScreen", options);

    Engine::UI::RoundedRect& capacity =
        build.Panel("Capacity", *frame.body, Box::Top(52, 16, Style::margin, Style::margin),
                    Style::surface, 14);
    capacity.catchesPointer = false;
    build.Text("CapacityCaption", capacity.Object(), Box::Inset(20, 200, 0, 0),
               TextKey{"inventory.owned_copies"}, Style::bodySize, Style::muted);
    // Written once from the content's sort mode, the same number that BuildInventoryScreens gives
    // to the inventory, so the caption and the real order agree at the start.
    build.Text("SortCaption", capacity.Object(), Box::Inset(200, 200, 0, 0),
               SortCaption(context.content.inventorySortMode), Style::captionSize, Style::muted,
               HorizontalAlignment::Center);
    Engine::UI::Label& size =
        build.Text("s_InventorySizeText", capacity.Object(), Box::Inset(200, 20, 0, 0), "0/0",
                   Style::headingSize, Style::text, HorizontalAlignment::Right);
    MakeInventoryTools(context, *frame.body, inventory);
    ScrollingGrid list = build.MakeScrollingGrid("s_ScrollRect", "s_Layout", *frame.body,
                                                 Box::Inset(12, 12, 80, 0), itemCell);
    auto& listLayout = list.scrollView->Object().AddComponent<OrientationLayout>();
    // The list begins 12 units below the tools in either orientation. In landscape they end at 80
    // + 56 = 136 and the list starts at 148; in portrait they end at 80 + 124 = 204 and it starts
    // at 216.
    listLayout.landscape = Box::Inset(12, 12, 80 + toolsRow + 12, 0);
    listLayout.portrait = Box::Inset(12, 12, 80 + 2 * toolsRow + 24, 0);
    // The notice hangs from the scroll view and not from the watched content. Inside the content
    // it would itself be an active item, and the list would stop counting as empty as soon as the
    // notice appeared.
    auto& empty = list.scrollView->Object().AddComponent<EmptyListNotice>();
    empty.list = list.content;
    empty.notice = MakeEmptyNotice(context, list.scrollView->Object(), inventory);

    // The message starts without a text; InventoryUI holds a reference to it so that it can be
    // written later. The two button names have to match their rows in the wiring table.
    Dialog warning =
        MakeConfirmDialog(context, "sellDuplicatesWarningUI", *frame.root,
                          TextKey{"inventory.sell_duplicates.heading"}, TextKey{},
                          {"HideSellDuplicatesWarningUI", "inv_ConfirmButton",
                           TextKey{"inventory.sell_duplicates.confirm"}, ButtonKind::Primary})
            .dialog;
    inventory.sellDuplicatesWarningUI = *warning.root;
    inventory.sellDuplicatesMessage = *warning.message;

    inventory.s_InventorySizeText = &size;
    inventory.s_Layout = list.content;
    inventory.s_ScrollRect = list.scrollView;

    // The template is built like a real item but sits in the hidden Templates folder, so it is not
    // seen itself. Whatever is set on it here is what the copies start with.
    Engine::UI::Button& button =
        build.MakeButton("Inventory Skin UI_Prefab", context.templates, Box::Pin({0, 1}, itemCell),
                         "", ButtonKind::Secondary);
    SceneObject& item = button.Object();
    auto* face = item.GetComponent<Engine::UI::RoundedRect>();
    face->SetColor(Style::surface);
    face->SetRadius(18);
    auto& shown = item.AddComponent<ThisInventorySkinUI>();
    Engine::UI::Image& rarity =
        build.Picture("skinRarityImage", item, Box::Top(6, 0, 18, 18), Style::gold);
    // The picture lies on top of the item's button and must let the pointer through, or a tap on
    // it would not inspect the skin. The same goes for the icon, the badges and the rarity mark
    // below.
    rarity.catchesPointer = false;
    Engine::UI::Image& icon = build.Picture(
        "skinIconImage", item, Box::Pin({0.5f, 1}, {136, 136}, {0, -26}), Engine::Color::White());
    icon.catchesPointer = false;
    Engine::UI::Label& name = build.Text("skinNameText", item, Box::Bottom(58, 18, 12, 12), "", 18,
                                         Style::text, HorizontalAlignment::Center);
    // A long name first has room to wrap in its 58 units of height, and its size may shrink from
    // 18 down to 11.
    name.SetWrap(true);
    name.SetSmallestFontSize(11);
    Engine::UI::RoundedRect& badge =
        build.Panel("AmountBadge", item, Box::Pin({1, 1}, {58, 34}, {-10, -16}), Style::gold, 17);
    badge.catchesPointer = false;
    Engine::UI::Label& amount = build.Text("skinAmountText", badge.Object(), Box::Fill(), "1", 19,
                                           Style::goldInk, HorizontalAlignment::Center);
    // The item's component reaches its parts only through these references, so a part added to the
    // template needs a field there and an assignment here before it can show anything of the skin.
    shown.skinIconImage = &icon;
    shown.skinAmountText = &amount;
    shown.skinRarityImage = &rarity;
    shown.skinNameText = &name;
    shown.skinLockImage = MakeLockBadge(context, item);
    Engine::UI::Label& mark =
        build.Text("skinRarityMark", item, Box::Pin({0, 1}, {28, 28}, {10, -14}), "", 22,
                   Style::gold, HorizontalAlignment::Center);
    mark.catchesPointer = false;
    shown.skinRarityMark = &mark;
    // Bound to the item's own component, so that every copy inspects its own skin.
    button.onClick.Bind(shown, &ThisInventorySkinUI::InspectSkin);
    // Copies go into the list's content, the same object that the inventory holds as `s_Layout`
    // and that the empty notice watches, so an active copy there is what hides the notice.
    context.poolItems.push_back({item, true, list.content, 0});
}

// Builds the page of a single skin. All its values start as placeholders, and InventoryUI fills
// them through the references set here; the screen's title is itself the label for the skin's
// name.
void BuildInventorySkinScreen(InterfaceContext& context, InventoryUI& inventory) {
    SceneBuilder& build = context.build;
    ScreenOptions options;
    options.titleName = "is_NameText";
    options.longTitle = true;
    options.backName = "LoadInventoryUI";
    ScreenFrame frame = MakeScreen(context, "InventorySkinScreen", options);
    inventory.is_NameText = frame.title;
    InspectionPanels panels = MakeInspectionPanels(context, *frame.body, "Art");
    panels.art->GetComponent<Engine::UI::RoundedRect>()->SetColor(Style::surface);
    // The rarity colour shows as the frame round the icon.
    Engine::UI::Image& rarity = build.Picture("is_RarityImage", *panels.art,
                                              Box::Pin({0.5f, 0.5f}, {312, 312}), Style::gold);
    rarity.catchesPointer = false;
    Engine::UI::RoundedRect& inner = build.Panel("IconBackground", rarity.Object(),
                                                 Box::Inset(8, 8, 8, 8), Style::Hex(0x10141D), 4);
    inner.catchesPointer = false;
    Engine::UI::Image& icon = build.Picture(
        "is_IconImage", inner.Object(), Box::Pin({0.5f, 0.5f}, {256, 256}), Engine::Color::White());
    icon.catchesPointer = false;
    inventory.is_RarityImage = &rarity;
    inventory.is_IconImage = &icon;

    SceneObject& details = *panels.details;
    // The three details start 80 units apart, at 24, 104 and 184, and the lock row follows at 262.
    // Another detail would need the lock row moved down.
    inventory.is_SkinRarityText = &MakeDetail(context, details, 24, TextKey{"skin.rarity"},
                                              "is_SkinRarityText", "", 30, Style::text);
    inventory.is_SkinWorthText =
        &MakeDetail(context, details, 104, TextKey{"inventory.worth_of_one"}, "is_SkinWorthText",
                    "UC0", 30, Style::gold);
    inventory.is_SkinAmountText = &MakeDetail(context, details, 184, TextKey{"inventory.owned"},
                                              "is_SkinAmountText", "0", 30, Style::text);

    // The lock: a locked skin is kept from every sale and from contracts.
    SceneObject& lockRow = build.Element("LockRow", details, Box::Top(52, 262, 32, 32));
    Engine::UI::Toggle& lock =
        build.MakeToggle("lockToggle", lockRow, Box::Pin({0, 0.5f}, {44, 44}));
    // Bound here because the wiring table handles buttons only, and a toggle reports a changed
    // value instead of a click.
    lock.onValueChanged.Bind(inventory, &InventoryUI::ToggleLock);
    build.Text("LockLabel", lockRow, Box::Inset(60, 0, 0, 0), TextKey{"inventory.locked"},
               Style::bodySize, Style::text);
    build.Text("LockDetail", lockRow, Box::Inset(160, 0, 0, 0), TextKey{"inventory.locked.detail"},
               Style::captionSize, Style::muted, HorizontalAlignment::Right);
    inventory.lockToggle = lock;

    // The sell control: fewer, the amount, more, and Sell.
    build.Text("SellControlCaption", details, Box::Bottom(26, 100, 32, 32),
               TextKey{"inventory.copies_to_sell"}, Style::captionSize, Style::muted);
    // From the left, the row holds the minus button at 0 to 64, the amount at 72 to 156, the plus
    // button at 164 to 228, and Sell from 248 to the right edge. A change to one width means
    // moving everything after it.
    SceneObject& row = build.Element("SellControl", details, Box::Bottom(64, 28, 32, 32));
    Engine::UI::Button& decrease = build.MakeButton("is_DecreaseSellAmountButton", row,
                                                    Box::Left(64), "\u2212", ButtonKind::Secondary);
    Engine::UI::RoundedRect& amountPanel =
        build.Panel("SellAmount", row, Box::Left(84, 72), Style::Hex(0x10141D), 14);
    amountPanel.catchesPointer = false;
    Engine::UI::Label& amount =
        build.Text("is_SellAmountText", amountPanel.Object(), Box::Fill(), "0", Style::headingSize,
                   Style::text, HorizontalAlignment::Center);
    Engine::UI::Button& increase = build.MakeButton("is_IncreaseSellAmountButton", row,
                                                    Box::Left(64, 164), "+", ButtonKind::Secondary);
    Engine::UI::Button& sell = build.MakeButton("is_SellButton", row, Box::Inset(248, 0, 0, 0),
                                                TextKey{"inventory.sell"}, ButtonKind::Primary);
    // Nothing is chosen to sell until the first interface pass says otherwise.
    decrease.SetInteractable(false);
    sell.SetInteractable(false);
    // Both the inventory and the wiring need these buttons: the inventory switches them on and off
    // through the references, while their clicks are bound by name.
    inventory.is_DecreaseSellAmountButton = &decrease;
    inventory.is_IncreaseSellAmountButton = &increase;
    inventory.is_SellAmountText = &amount;
    inventory.is_SellButton = &sell;
}

} // namespace

InventoryUI& BuildInventoryScreens(InterfaceContext& context) {
    // On an object of its own that is always active: the sell control follows the owned count on
    // every pass, whichever screen is shown. The scene gives it the pool once that is made.
    auto& inventory =
        context.build.GetScene().CreateObject("InventoryUI").AddComponent<InventoryUI>();
    inventory.mainUIManager = context.mainUIManager;
    // The number is cast without a range check, so the content's value has to match one of the
    // enumeration's. SortCaption reads the same number.
    inventory.skinsSortMode =
        static_cast<InventoryUI::SkinsSortMode>(context.content.inventorySortMode);
    // Both builders write into the component made above, so it has to exist first. The reference
    // returned stays valid because the scene owns the component.
    BuildInventoryListScreen(context, inventory);
    BuildInventorySkinScreen(context, inventory);
    return inventory;
}
