/*
 * Builds the four screens for browsing cases: the case list, one case, the skins in that case and
 * one skin. A single CaseUI serves them all, so it is created first, and each builder stores in it
 * the labels, images, lists and buttons that it must fill or switch later. The two lists start
 * empty: their builders make one item template each and register it in the context's pool items.
 * The two inspection screens share the same panels and coloured art. Texts such as the zero
 * amounts are only starting values.
 */
#include "engine/ui/GridLayout.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Placement.h"
#include "game/data/Rarity.h"
#include "game/scene/SceneInterface.h"
#include "game/scene/SceneStyle.h"
#include "game/ui/CaseUI.h"
#include "game/ui/ScreenIndex.h"
#include "game/ui/ThisCaseUI.h"
#include "game/ui/ThisPreviewSkinUI.h"
#include "game/widgets/Gradient.h"
#include "game/widgets/UIManager.h"

using Engine::SceneObject;
using Engine::Draw::HorizontalAlignment;
namespace Style = SceneStyle;

namespace {

// The item's boxes add up to this height. From the top, the icon takes 20 to 168, the name 174 to
// 206, the cost 208 to 232 and the rarity strip 239 to 244, out of 256.
constexpr Engine::Vector2 caseCell{220, 256};
// Here the icon takes 32 to 156 from the top, the name 166 to 224 and the rarity strip 229 to 234,
// out of 244.
constexpr Engine::Vector2 skinCell{204, 244};

// A list item's face: a white panel for the gradient, pressed as a button bound to the item's
// own operation by the caller.
SceneObject& MakeItemFace(InterfaceContext& context, const std::string& key, Engine::Vector2 cell) {
    SceneBuilder& build = context.build;
    // Made under the templates object and not in a list. The button has no caption of its own,
    // because each kind of item adds its own labels.
    Engine::UI::Button& button =
        build.MakeButton(key, context.templates, Box::Pin({0, 1}, cell), "", ButtonKind::Secondary);
    SceneObject& face = button.Object();
    // Relies on MakeButton drawing its face with a RoundedRect on the same object; the pointer is
    // used unchecked.
    auto* panel = face.GetComponent<Engine::UI::RoundedRect>();
    panel->SetColor(Engine::Color::White());
    panel->SetRadius(18);
    auto& gradient = face.AddComponent<Brackenfold::Gradient::Gradient>();
    gradient.color1 = Style::raised;
    gradient.color2 = Style::surface;
    return face;
}

// The art panel of an inspection view: a gradient in the shown colour over the panel, and the
// icon in a frame outlined in that colour.
struct ColouredArt {
    // These point to components that belong to the scene's objects. The struct only carries them
    // from MakeColouredArt to the screen's builder.
    Brackenfold::Gradient::Gradient* gradient = nullptr;
    Engine::UI::Outline* outline = nullptr;
    Engine::UI::Image* icon = nullptr;
};

ColouredArt MakeColouredArt(InterfaceContext& context, const InspectionPanels& panels,
                            const std::string& outlineName, const std::string& iconName) {
    auto& gradient = panels.art->AddComponent<Brackenfold::Gradient::Gradient>();
    // Gold is the starting colour here and on the outline. Both components are returned so that
    // CaseUI can recolour them together for the case or skin on show.
    gradient.color1 = Style::gold;
    gradient.color2 = Style::surface;
    FramedIcon framed = MakeFramedIcon(context, *panels.art, outlineName, iconName);
    auto& outline = framed.frame->Object().AddComponent<Engine::UI::Outline>();
    outline.color = Style::gold;
    outline.distance = {4, -4};
    outline.useGraphicAlpha = false;
    return {&gradient, &outline, framed.icon};
}

// Builds the list's frame first and then the template for its items, since the pool entry at the
// end needs the list's content as well as the finished template.
void BuildCaseListScreen(InterfaceContext& context, CaseUI& browser) {
    SceneBuilder& build = context.build;
    ScreenOptions options;
    options.title = TextKey{"cases.title"};
    options.backName = "ChangeUI(0)";
    options.back = SwitchTo(context.mainUIManager, Screen::mainMenu);
    ScreenFrame frame = MakeScreen(context, "CaseListScreen", options);
    ScrollingGrid list = build.MakeScrollingGrid("c_ScrollRect", "c_Layout", *frame.body,
                                                 Box::Inset(12, 12, 8, 0), caseCell);
    browser.c_Layout = list.content;
    browser.c_ScrollRect = list.scrollView;

    SceneObject& item = MakeItemFace(context, "Case UI_Prefab", caseCell);
    auto& entry = item.AddComponent<ThisCaseUI>();
    // Bound to the entry on the same item, so a press concerns the case that this entry shows.
    item.GetComponent<Engine::UI::Button>()->onClick.Bind(entry, &ThisCaseUI::InspectCase);
    Engine::UI::Image& icon = build.Picture(
        "caseIconImage", item, Box::Pin({0.5f, 1}, {148, 148}, {0, -20}), Engine::Color::White());
    // The button covers the whole face, so the pictures on it leave the pointer alone.
    icon.catchesPointer = false;
    entry.caseIconImage = icon;
    entry.caseNameText = build.Text("caseNameText", item, Box::Bottom(32, 50, 12, 12), "", 21,
                                    Style::text, HorizontalAlignment::Center);
    // A long name takes two lines and shrinks to its cell rather than run into its neighbours.
    entry.caseNameText->SetWrap(true);
    entry.caseNameText->SetSmallestFontSize(10);
    entry.caseCostText = build.Text("caseCostText", item, Box::Bottom(24, 24, 12, 12), "", 17,
                                    Style::gold, HorizontalAlignment::Center);
    // Margins of 70 on both sides leave a strip 80 wide, centred under the cost.
    Engine::UI::Image& rarity =
        build.Picture("caseRarityImage", item, Box::Bottom(5, 12, 70, 70), Style::gold);
    rarity.catchesPointer = false;
    entry.caseRarityImage = rarity;
    // Registered last, when the template has its parts and its entry component is filled in.
    context.poolItems.push_back({item, true, list.content, 0});
}

// A button that opens several cases at once: its caption over its total cost.
struct OpenManyButton {
    // Both belong to the scene; the builder dereferences them to fill CaseUI's fields.
    Engine::UI::Button* button = nullptr;
    Engine::UI::Label* cost = nullptr;
};
OpenManyButton MakeOpenManyButton(SceneBuilder& build, SceneObject& parent, const char* name,
                                  TextKey caption, const char* costName, const Box& box) {
    Engine::UI::Button& button =
        build.MakeButton(name, parent, box, caption, ButtonKind::Secondary);
    // Lifts the caption to make room for the cost. In a button 78 high the caption keeps 78 - 6 -
    // 26 = 46, and the cost lies in the 24 that start 6 above the lower edge. The label is looked
    // up by the name "Caption", so it depends on MakeButton naming it that way.
    Box::Inset(8, 8, 6, 26)
        .ApplyTo(*Engine::UI::Placement::Of(*FindIn(button.Object(), "Caption")));
    Engine::UI::Label& cost =
        build.Text(costName, button.Object(), Box::Bottom(24, 6, 8, 8), "", Style::captionSize,
                   Style::gold, HorizontalAlignment::Center);
    cost.catchesPointer = false;
    return {&button, &cost};
}

// The details panel is filled from both ends: cost, expected worth and odds are measured from its
// top, the buttons from its bottom. The two notices lie on the art panel instead, so showing or
// hiding them moves nothing in the details.
void BuildCaseInspectionScreen(InterfaceContext& context, CaseUI& browser) {
    SceneBuilder& build = context.build;
    ScreenOptions options;
    options.titleName = "ic_NameText";
    options.longTitle = true;
    options.backName = "LoadCasesUI";
    ScreenFrame frame = MakeScreen(context, "CaseInspectionScreen", options);
    browser.ic_NameText = frame.title;
    InspectionPanels panels = MakeInspectionPanels(context, *frame.body, "ic_RarityGradient");
    ColouredArt art = MakeColouredArt(context, panels, "ic_RarityOutline", "ic_IconImage");
    browser.ic_RarityGradient = art.gradient;
    browser.ic_RarityOutline = art.outline;
    browser.ic_IconImage = art.icon;

    SceneObject& details = *panels.details;
    browser.ic_CostText = MakeDetail(context, details, 28, TextKey{"case.opening_cost"},
                                     "ic_CostText", "", 46, Style::gold);
    // Across the top of the art while the inventory is full, so that the odds keep their rows.
    Engine::UI::RoundedRect& full = build.Panel("ic_InventoryFullPanel", *panels.art,
                                                Box::Top(62, 20, 20, 20), Style::warning, 12);
    full.catchesPointer = false;
    build
        .Text("Warning", full.Object(), Box::Inset(18, 18, 0, 0), TextKey{"case.inventory_full"},
              Style::captionSize, Style::gold)
        .SetWrap(true);
    // Hidden at first, like the daily limit below; CaseUI holds the panel's object to switch it.
    full.Object().SetActive(false);
    browser.ic_InventoryFullPanel = full.Object();
    // What one opening gives on average, beside the cost.
    build.Text("ic_ExpectedWorthText Caption", details, Box::Top(26, 28, 32, 32),
               TextKey{"case.expected_worth"}, Style::captionSize, Style::muted,
               HorizontalAlignment::Right);
    // The right column is stacked by hand: caption 28 to 54, worth 56 to 96, share 96 to 118. The
    // odds caption follows at 124, so a taller line here means moving all that comes after it.
    browser.ic_ExpectedWorthText =
        build.Text("ic_ExpectedWorthText", details, Box::Top(40, 56, 32, 32), "UC0.00",
                   Style::titleSize, Style::text, HorizontalAlignment::Right);
    browser.ic_ExpectedShareText =
        build.Text("ic_ExpectedShareText", details, Box::Top(22, 96, 32, 32), "",
                   Style::captionSize, Style::muted, HorizontalAlignment::Right);
    // The chance of each rarity the case can give, in the table's order, each in its colour.
    build.Text("ic_OddsList Caption", details, Box::Top(24, 124, 32, 32), TextKey{"case.odds"},
               Style::captionSize, Style::muted);
    // Three rows of two show ("Ungewöhnlich 21.62%" needs a half); a catalog of more rarities
    // scrolls them rather than covering the buttons.
    constexpr Engine::Vector2 oddsCell{250, 26};
    // The height of 86 is exactly three rows and two gaps: 3 * 26 + 2 * 4. Two columns need 2 *
    // 250 + 8 = 508 in width. Changing the cell or the spacing means working out both again.
    SceneObject& odds = *build
                             .MakeScrollingGrid("ic_OddsScroll", "ic_OddsList", details,
                                                Box::Top(86, 150, 32, 32), oddsCell, false)
                             .content;
    auto& oddsGrid = *odds.GetComponent<Engine::UI::GridLayout>();
    oddsGrid.spacing = {8, 4};
    oddsGrid.columns = 2;
    // Makes one row for each rarity in the table, whether or not a given case can drop it. All
    // start hidden, and the rarity's name is only the first text of the chance label. An empty
    // table leaves an empty list.
    for (int i = 0; i < context.content.raritys.Count(); ++i) {
        const Rarity& rarity = *context.content.raritys[i];
        SceneObject& row = build.Element(rarity.rarityName, odds, Box::Pin({0, 1}, oddsCell));
        build.Panel("Swatch", row, Box::Left(6, 0, 3, 3), rarity.mainColor, 3).catchesPointer =
            false;
        build.Text("Chance", row, Box::Inset(14, 0, 0, 0), rarity.rarityName, 16, Style::text);
        row.SetActive(false);
    }
    browser.ic_OddsList = odds;
    // The Open button shares its row with opening several at once, each with its total cost;
    // those two get the room of "Відкрити 10".
    const float openFrom = 28 + 62 + 14;
    const float openHeight = 78;
    // Shares of the panel's width at which the first and second button end; the third runs to the
    // right edge.
    constexpr float openEnd = 0.42f;
    constexpr float fiveEnd = 0.71f;
    browser.ic_OpenButton =
        build.MakeButton("ic_OpenButton", details,
                         Box::Area({0, 0}, {openEnd, 0}, 32, 6, -(openFrom + openHeight), openFrom),
                         TextKey{"case.open"}, ButtonKind::Primary);
    // The margins are uneven so that the gaps and the widths both come out equal. Open and this
    // button leave 6 + 6 = 12 between them, this one and the next 19 - 7 = 12. Each of the two
    // spans 0.29 of the width less 25: in a panel 600 wide, 174 - 25 = 149.
    const OpenManyButton five = MakeOpenManyButton(
        build, details, "ic_Open5Button", TextKey{"case.open_5"}, "ic_Open5CostText",
        Box::Area({openEnd, 0}, {fiveEnd, 0}, 6, 19, -(openFrom + openHeight), openFrom));
    // The margin of -7 reaches left past the anchor at 0.71, into the 19 that the button before it
    // leaves free.
    const OpenManyButton ten = MakeOpenManyButton(
        build, details, "ic_Open10Button", TextKey{"case.open_10"}, "ic_Open10CostText",
        Box::Area({fiveEnd, 0}, {1, 0}, -7, 32, -(openFrom + openHeight), openFrom));
    browser.ic_Open5Button = *five.button;
    browser.ic_Open5CostText = *five.cost;
    browser.ic_Open10Button = *ten.button;
    browser.ic_Open10CostText = *ten.cost;
    build.MakeButton("LoadPreviewSkinsUI", details, Box::Bottom(62, 28, 32, 32),
                     TextKey{"case.see_inside"}, ButtonKind::Secondary);
    // Across the foot of the art once the player's daily limit is reached.
    Engine::UI::RoundedRect& limit =
        build.Panel("ic_DailyLimitText", *panels.art, Box::Bottom(52, 20, 20, 20), Style::dim, 14);
    limit.catchesPointer = false;
    build
        .Text("Message", limit.Object(), Box::Inset(12, 12, 0, 0),
              TextKey{"case.daily_limit_reached"}, Style::bodySize, Style::danger,
              HorizontalAlignment::Center)
        .catchesPointer = false;
    limit.Object().SetActive(false);
    browser.ic_DailyLimitText = limit.Object();
}

// Follows the same order as the case list: frame, list, template, pool entry. The title is the
// case's name, which CaseUI sets through s_CaseNameText.
void BuildSkinListScreen(InterfaceContext& context, CaseUI& browser) {
    SceneBuilder& build = context.build;
    ScreenOptions options;
    options.titleName = "s_CaseNameText";
    options.longTitle = true;
    options.backName = "InspectCaseUI";
    ScreenFrame frame = MakeScreen(context, "SkinListScreen", options);
    browser.s_CaseNameText = frame.title;
    ScrollingGrid list = build.MakeScrollingGrid("s_ScrollRect", "s_Layout", *frame.body,
                                                 Box::Inset(12, 12, 8, 0), skinCell);
    browser.s_Layout = list.content;
    browser.s_ScrollRect = list.scrollView;

    SceneObject& item = MakeItemFace(context, "Preview Skin UI_Prefab", skinCell);
    auto& entry = item.AddComponent<ThisPreviewSkinUI>();
    item.GetComponent<Engine::UI::Button>()->onClick.Bind(entry, &ThisPreviewSkinUI::PreviewSkin);
    Engine::UI::Image& icon = build.Picture(
        "skinIconImage", item, Box::Pin({0.5f, 1}, {124, 124}, {0, -32}), Engine::Color::White());
    icon.catchesPointer = false;
    entry.skinIconImage = icon;
    // The chance on a dark chip, readable over every rarity's colour.
    Engine::UI::RoundedRect& chance = build.Panel(
        "Chance", item, Box::Pin({1, 1}, {84, 26}, {-8, -8}), Style::Hex(0x10141D, 0.85f), 13);
    chance.catchesPointer = false;
    entry.skinChanceText = build.Text("skinChanceText", chance.Object(), Box::Fill(), "", 15,
                                      Style::text, HorizontalAlignment::Center);
    Engine::UI::Label& name = build.Text("skinNameText", item, Box::Bottom(58, 20, 12, 12), "", 18,
                                         Style::text, HorizontalAlignment::Center);
    // Wraps within a box 58 high and may shrink to 11, so a long name stays above the rarity
    // strip.
    name.SetWrap(true);
    name.SetSmallestFontSize(11);
    entry.skinNameText = name;
    Engine::UI::Image& rarity =
        build.Picture("skinRarityImage", item, Box::Bottom(5, 10, 60, 60), Style::gold);
    rarity.catchesPointer = false;
    entry.skinRarityImage = rarity;
    // The rarity's shape on a dark chip too: the card behind it has the rarity's colour.
    Engine::UI::RoundedRect& markChip =
        build.Panel("RarityMarkChip", item, Box::Pin({0, 1}, {30, 26}, {8, -8}),
                    Style::Hex(0x10141D, 0.85f), 13);
    // Like the other parts of the face, it lets presses through to the item's button.
    markChip.catchesPointer = false;
    entry.skinRarityMark = build.Text("skinRarityMark", markChip.Object(), Box::Fill(), "", 18,
                                      Style::gold, HorizontalAlignment::Center);
    entry.skinRarityMark->catchesPointer = false;
    context.poolItems.push_back({item, true, list.content, 0});
}

// Has no buttons in its details, only three values and a hint, so nothing here is bound to a
// handler.
void BuildSkinInspectionScreen(InterfaceContext& context, CaseUI& browser) {
    ScreenOptions options;
    options.titleName = "is_NameText";
    options.longTitle = true;
    options.backName = "LoadPreviewSkinsUI";
    ScreenFrame frame = MakeScreen(context, "SkinInspectionScreen", options);
    browser.is_NameText = frame.title;
    InspectionPanels panels = MakeInspectionPanels(context, *frame.body, "is_RarityGradient");
    ColouredArt art = MakeColouredArt(context, panels, "is_RarityOutline", "is_IconImage");
    browser.is_RarityGradient = art.gradient;
    browser.is_RarityOutline = art.outline;
    browser.is_IconImage = art.icon;

    SceneObject& details = *panels.details;
    // The three values start at 28, 128 and 228, so each has 100 for its caption and its text. A
    // further value would go at 328, as long as it stays clear of the hint, which takes 24 to 84
    // from the bottom.
    browser.is_RarityText = MakeDetail(context, details, 28, TextKey{"skin.rarity"},
                                       "is_RarityText", "", 36, Style::text);
    browser.is_WorthText = MakeDetail(context, details, 128, TextKey{"skin.worth"}, "is_WorthText",
                                      "UC0", 46, Style::gold);
    browser.is_ChanceText = MakeDetail(context, details, 228, TextKey{"skin.chance"},
                                       "is_ChanceText", "0.00%", 36, Style::text);
    context.build
        .Text("Hint", details, Box::Bottom(60, 24, 32, 32), TextKey{"skin.hint"},
              Style::captionSize, Style::muted)
        .SetWrap(true);
}

} // namespace

// The caller gets a reference to the one CaseUI; the scene keeps the object it sits on.
CaseUI& BuildCaseScreens(InterfaceContext& context) {
    auto& browser = context.build.GetScene().CreateObject("CaseUI").AddComponent<CaseUI>();
    browser.mainUIManager = context.mainUIManager;
    // The content stores the sort modes in another type. The casts check nothing, so the stored
    // values have to match the enumerators of CaseUI.
    browser.casesSortMode = static_cast<CaseUI::CasesSortMode>(context.content.casesSortMode);
    browser.skinsSortMode = static_cast<CaseUI::SkinsSortMode>(context.content.skinsSortMode);
    // The builders don't depend on one another and need only the browser created above. Their
    // order is the order in which the screens are made.
    BuildCaseListScreen(context, browser);
    BuildCaseInspectionScreen(context, browser);
    BuildSkinListScreen(context, browser);
    BuildSkinInspectionScreen(context, browser);
    return browser;
}
