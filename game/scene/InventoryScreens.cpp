#include "engine/ui/Placement.h"
#include "game/scene/EmptyListNotice.h"
#include "game/scene/SceneInterface.h"
#include "game/scene/SceneStyle.h"
#include "game/ui/InventoryUI.h"
#include "game/ui/ScreenIndex.h"
#include "game/ui/ThisInventorySkinUI.h"
#include "game/ui/UIManager.h"

using Engine::SceneObject;
using Engine::UI::HorizontalAlignment;
using Engine::UI::VerticalAlignment;
namespace Style = SceneStyle;

namespace {

constexpr Engine::Vector2 itemCell{204, 250};

// The four orders by their enumeration values, as the size bar names them.
const char* SortCaption(int mode) {
    switch (mode) {
    case 1:
        return "Sorted by worth";
    case 2:
        return "Sorted by rarity";
    case 3:
        return "Sorted by copies owned";
    default:
        return "Sorted by name";
    }
}

// Under the list while nothing is owned: what the screen is for and how to fill it.
SceneObject& MakeEmptyNotice(InterfaceContext& context, SceneObject& parent) {
    SceneBuilder& build = context.build;
    Engine::UI::RoundedRect& card = build.Panel(
        "EmptyInventoryNotice", parent, Box::Pin({0.5f, 0.55f}, {520, 250}), Style::surface, 22);
    card.catchesPointer = false;
    Engine::UI::RoundedRect& accent =
        build.Panel("EmptyInventoryAccent", card.Object(), Box::Top(6, 0, 60, 60), Style::gold, 3);
    accent.catchesPointer = false;
    build.Text("EmptyInventoryGlyph", card.Object(), Box::Top(64, 28), "\u2630", 48, Style::gold,
               HorizontalAlignment::Center);
    build.Text("EmptyInventoryHeading", card.Object(), Box::Top(40, 100, 28, 28),
               "Your inventory is empty", Style::headingSize, Style::text,
               HorizontalAlignment::Center);
    build
        .Text("EmptyInventoryMessage", card.Object(), Box::Inset(40, 40, 148, 20),
              "Open a case and keep the skin you win: it waits for you here, ready to sell.",
              Style::bodySize, Style::muted, HorizontalAlignment::Center, VerticalAlignment::Top)
        .SetWrap(true);
    card.Object().SetActive(false);
    return card.Object();
}

void BuildInventoryListScreen(InterfaceContext& context, InventoryUI& inventory) {
    SceneBuilder& build = context.build;
    UIManager& main = context.mainUIManager;
    ScreenOptions options;
    options.title = "Inventory";
    options.backName = "ChangeUI(0)";
    options.back = SwitchTo(main, Screen::mainMenu);
    ScreenFrame frame = MakeScreen(context, "InventoryScreen", options);

    Engine::UI::RoundedRect& capacity =
        build.Panel("Capacity", *frame.body, Box::Top(52, 16, Style::margin, Style::margin),
                    Style::surface, 14);
    capacity.catchesPointer = false;
    build.Text("CapacityCaption", capacity.Object(), Box::Inset(20, 200, 0, 0), "Owned copies",
               Style::bodySize, Style::muted);
    build.Text("SortCaption", capacity.Object(), Box::Inset(200, 200, 0, 0),
               SortCaption(context.content.inventorySortMode), Style::captionSize, Style::muted,
               HorizontalAlignment::Center);
    Engine::UI::Label& size =
        build.Text("s_InventorySizeText", capacity.Object(), Box::Inset(200, 20, 0, 0), "0/0",
                   Style::headingSize, Style::text, HorizontalAlignment::Right);
    ScrollingGrid list = build.MakeScrollingGrid("s_ScrollRect", "s_Layout", *frame.body,
                                                 Box::Inset(12, 12, 80, 0), itemCell);
    auto& empty = list.scrollView->Object().AddComponent<EmptyListNotice>();
    empty.list = list.content;
    empty.notice = MakeEmptyNotice(context, list.scrollView->Object());

    inventory.s_InventorySizeText = &size;
    inventory.s_Layout = list.content;
    inventory.s_ScrollRect = list.scrollView;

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
    rarity.catchesPointer = false;
    Engine::UI::Image& icon = build.Picture(
        "skinIconImage", item, Box::Pin({0.5f, 1}, {136, 136}, {0, -26}), Engine::Color::White());
    icon.catchesPointer = false;
    Engine::UI::Label& name = build.Text("skinNameText", item, Box::Bottom(58, 18, 12, 12), "", 18,
                                         Style::text, HorizontalAlignment::Center);
    name.SetWrap(true);
    Engine::UI::RoundedRect& badge =
        build.Panel("AmountBadge", item, Box::Pin({1, 1}, {58, 34}, {-10, -16}), Style::gold, 17);
    badge.catchesPointer = false;
    Engine::UI::Label& amount = build.Text("skinAmountText", badge.Object(), Box::Fill(), "1", 19,
                                           Style::goldInk, HorizontalAlignment::Center);
    shown.skinIconImage = &icon;
    shown.skinAmountText = &amount;
    shown.skinRarityImage = &rarity;
    shown.skinNameText = &name;
    // Bound to the item's own component, so that every copy inspects its own skin.
    button.onClick.Bind(shown, &ThisInventorySkinUI::InspectSkin);
    context.poolItems.push_back({item, true, list.content, 0});
}

void BuildInventorySkinScreen(InterfaceContext& context, InventoryUI& inventory) {
    SceneBuilder& build = context.build;
    ScreenOptions options;
    options.titleName = "is_NameText";
    options.title = "Inspecting <i>Skin</i> Skin";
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
    inventory.is_SkinRarityText =
        &MakeDetail(context, details, 24, "Rarity", "is_SkinRarityText", "Common", 30, Style::text);
    inventory.is_SkinWorthText = &MakeDetail(context, details, 104, "Worth of one",
                                             "is_SkinWorthText", "UC0", 30, Style::gold);
    inventory.is_SkinAmountText =
        &MakeDetail(context, details, 184, "Owned", "is_SkinAmountText", "0", 30, Style::text);

    // The sell control: fewer, the amount, more, and Sell.
    build.Text("SellControlCaption", details, Box::Bottom(26, 100, 32, 32), "Copies to sell",
               Style::captionSize, Style::muted);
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
                                                "Sell", ButtonKind::Primary);
    // Nothing is chosen to sell until the first interface pass says otherwise.
    decrease.SetInteractable(false);
    sell.SetInteractable(false);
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
    inventory.skinsSortMode =
        static_cast<InventoryUI::SkinsSortMode>(context.content.inventorySortMode);
    BuildInventoryListScreen(context, inventory);
    BuildInventorySkinScreen(context, inventory);
    return inventory;
}
