#include "engine/ui/Placement.h"
#include "game/scene/SceneInterface.h"
#include "game/scene/SceneStyle.h"
#include "game/ui/UIManager.h"

using Engine::SceneObject;
using Engine::UI::HorizontalAlignment;
namespace Style = SceneStyle;

namespace {

constexpr Engine::Vector2 itemCell{204, 250};

void BuildInventoryListScreen(InterfaceContext& context) {
    SceneBuilder& build = context.build;
    UIManager& main = context.mainUIManager;
    ScreenOptions options;
    options.title = "Inventory";
    options.backName = "ChangeUI(0)";
    options.back = SwitchTo(main, 0);
    ScreenFrame frame = MakeScreen(context, "InventoryScreen", options);

    RoundedPanel& capacity =
        build.Panel("Capacity", *frame.body, Box::Top(52, 16, Style::margin, Style::margin),
                    Style::surface, 14);
    capacity.catchesPointer = false;
    build.Text("CapacityCaption", capacity.Object(), Box::Inset(20, 200, 0, 0), "Owned copies",
               Style::bodySize, Style::muted);
    build.Text("s_InventorySizeText", capacity.Object(), Box::Inset(200, 20, 0, 0), "0/0",
               Style::headingSize, Style::text, HorizontalAlignment::Right);
    ScrollingGrid list = build.MakeScrollingGrid("s_ScrollRect", "s_Layout", *frame.body,
                                                 Box::Inset(12, 12, 80, 0), itemCell);

    // Until InventoryUI is built, pressing an item shows the inspection view directly.
    Engine::UI::Button& button =
        build.MakeButton("Inventory Skin UI_Prefab", context.templates, Box::Pin({0, 1}, itemCell),
                         "", ButtonKind::Secondary, SwitchTo(main, 6));
    SceneObject& item = button.Object();
    auto* face = item.GetComponent<RoundedPanel>();
    face->SetColor(Style::surface);
    face->SetRadius(18);
    build.Picture("skinRarityImage", item, Box::Top(6, 0, 18, 18), Style::gold).catchesPointer =
        false;
    build
        .Picture("skinIconImage", item, Box::Pin({0.5f, 1}, {136, 136}, {0, -26}),
                 Engine::Color::White())
        .catchesPointer = false;
    build
        .Text("skinNameText", item, Box::Bottom(58, 18, 12, 12), "", 18, Style::text,
              HorizontalAlignment::Center)
        .SetWrap(true);
    RoundedPanel& badge =
        build.Panel("AmountBadge", item, Box::Pin({1, 1}, {58, 34}, {-10, -16}), Style::gold, 17);
    badge.catchesPointer = false;
    build.Text("skinAmountText", badge.Object(), Box::Fill(), "1", 19, Style::goldInk,
               HorizontalAlignment::Center);
    context.poolItems.push_back({item, true, list.content, 0});
}

void BuildInventorySkinScreen(InterfaceContext& context) {
    SceneBuilder& build = context.build;
    UIManager& main = context.mainUIManager;
    ScreenOptions options;
    options.titleName = "is_NameText";
    options.title = "Inspecting <i>Skin</i> Skin";
    options.longTitle = true;
    options.backName = "LoadInventoryUI";
    options.back = SwitchTo(main, 5);
    ScreenFrame frame = MakeScreen(context, "InventorySkinScreen", options);
    InspectionPanels panels = MakeInspectionPanels(context, *frame.body, "Art");
    panels.art->GetComponent<RoundedPanel>()->SetColor(Style::surface);
    // The rarity colour shows as the frame round the icon.
    Engine::UI::Image& rarity = build.Picture("is_RarityImage", *panels.art,
                                              Box::Pin({0.5f, 0.5f}, {312, 312}), Style::gold);
    rarity.catchesPointer = false;
    RoundedPanel& inner = build.Panel("IconBackground", rarity.Object(), Box::Inset(8, 8, 8, 8),
                                      Style::Hex(0x10141D), 4);
    inner.catchesPointer = false;
    build
        .Picture("is_IconImage", inner.Object(), Box::Pin({0.5f, 0.5f}, {256, 256}),
                 Engine::Color::White())
        .catchesPointer = false;

    SceneObject& details = *panels.details;
    MakeDetail(context, details, 24, "Rarity", "is_SkinRarityText", "Common", 30, Style::text);
    MakeDetail(context, details, 104, "Worth of one", "is_SkinWorthText", "UC0", 30, Style::gold);
    MakeDetail(context, details, 184, "Owned", "is_SkinAmountText", "0", 30, Style::text);

    // The sell control: fewer, the amount, more, and Sell.
    SceneObject& row = build.Element("SellControl", details, Box::Bottom(64, 28, 32, 32));
    // Until InventoryUI is built, the sell control shows its layout only.
    build.MakeButton("is_DecreaseSellAmountButton", row, Box::Left(64), "\u2212",
                     ButtonKind::Secondary);
    RoundedPanel& amount =
        build.Panel("SellAmount", row, Box::Left(84, 72), Style::Hex(0x10141D), 14);
    amount.catchesPointer = false;
    build.Text("is_SellAmountText", amount.Object(), Box::Fill(), "0", Style::headingSize,
               Style::text, HorizontalAlignment::Center);
    build.MakeButton("is_IncreaseSellAmountButton", row, Box::Left(64, 164), "+",
                     ButtonKind::Secondary);
    Engine::UI::Button& sell = build.MakeButton("is_SellButton", row, Box::Inset(248, 0, 0, 0),
                                                "Sell", ButtonKind::Primary);
    sell.SetInteractable(false);
}

} // namespace

void BuildInventoryScreens(InterfaceContext& context) {
    BuildInventoryListScreen(context);
    BuildInventorySkinScreen(context);
}
