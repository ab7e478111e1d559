/*
 * Builds the trade-up screen: a panel of skins to pick from, a contract panel with the possible
 * outcomes and worths, a confirmation dialog and a result card over them all. The three helpers
 * share one TradeUpUI, created on the screen's root before they run, and store in it the controls
 * and labels they make. The skin items and outcome rows are made once each as templates and
 * registered in the context's pool items along with the list they belong to. The screen also
 * enters itself in the main UI manager, starting from a copy of the inventory's entry.
 */
#include "engine/ui/GridLayout.h"
#include "engine/ui/Placement.h"
#include "game/scene/ChoiceDropdown.h"
#include "game/scene/OrientationLayout.h"
#include "game/scene/RarityCaption.h"
#include "game/scene/SceneInterface.h"
#include "game/scene/SceneStyle.h"
#include "game/ui/ScreenIndex.h"
#include "game/ui/ThisTradeUpSkinUI.h"
#include "game/ui/TradeUpUI.h"
#include "game/widgets/DropdownChoice.h"
#include "game/widgets/UIManager.h"

using Engine::SceneObject;
using Engine::Draw::HorizontalAlignment;
using Engine::Draw::VerticalAlignment;
namespace Style = SceneStyle;

namespace {

// The cell size of the grid and the size of the item template are both taken from here, so the two
// can't drift apart. The offsets of the item's parts below are worked out for a height of 214.
constexpr Engine::Vector2 skinCell{176, 214};
constexpr float outcomeHeight = 52;
constexpr float toolsRow = 56;
// The three controls stand in one row with gaps of 12: 240 + 12 + 140 + 12 + 110 = 514. With the
// row's insets of 16 on both sides the panel needs a width of 546 to hold them.
constexpr float rarityWidth = 240;
constexpr float fillWidth = 140;
constexpr float clearWidth = 110;
// The count picked, on a line of its own under the tools: beside them a phone has no room for
// "10/10 escolhidas".
constexpr float pickedRow = 30;

// The panel of the skins to pick from: the rarity, Fill, Clear and the count picked over the list.
void BuildPickPanel(InterfaceContext& context, SceneObject& body, TradeUpUI& tradeUp) {
    SceneBuilder& build = context.build;
    const float m = Style::margin;
    Engine::UI::RoundedRect& panel = build.Panel("TradeUpPicks", body, Box{}, Style::surface, 22);
    panel.catchesPointer = false;
    // The panel is built with an empty box because its place comes from here. The sides facing the
    // contract panel have half a margin and the outer sides a whole one, so the gap between the
    // panels adds up to m. In portrait this panel takes the upper half.
    auto& layout = panel.Object().AddComponent<OrientationLayout>();
    layout.landscape = Box::Area({0, 0}, {0.6f, 1}, m, m / 2, m, m);
    layout.portrait = Box::Area({0, 0.5f}, {1, 1}, m, m, m, m / 2);
    SceneObject& picks = panel.Object();

    SceneObject& tools = build.Element("TradeUpTools", picks, Box::Top(toolsRow, 16, 16, 16));
    const ChoiceDropdown rarity =
        MakeChoiceDropdown(context,
                           {"tu_RarityDropdown", "tu_RarityTitleText", "tu_RarityList",
                            "tu_RarityScroll", "tu_RarityLayout"},
                           tools, Box::Pin({0, 0.5f}, {rarityWidth, toolsRow}), rarityWidth);
    // Every rarity but the last can be traded up.
    for (int r = 0; r + 1 < context.content.raritys.Count(); ++r) {
        // The choice carries r, the rarity's index in the catalog. With 5 rarities the loop makes
        // choices 0 to 3; with one or none it makes no choice at all.
        DropdownChoice& choice =
            AddDropdownChoice(context, rarity, context.content.raritys[r]->rarityName, r);
        ShowRarityName(*choice.choiceText, context.content.raritys[r]);
        // Every choice reports to the same TradeUpUI, which is why that component has to exist
        // before this panel is built.
        choice.onChosen.Bind(tradeUp, &TradeUpUI::ChooseRarity);
    }
    tradeUp.tu_RarityDropdown = rarity.dropdown;
    tradeUp.tu_FillButton = build.MakeButton(
        "tu_FillButton", tools, Box::Pin({0, 0.5f}, {fillWidth, toolsRow}, {rarityWidth + 12, 0}),
        TextKey{"tradeup.fill"}, ButtonKind::Secondary);
    // Its offset is the two widths before it and their two gaps: 240 + 140 + 24 = 404.
    tradeUp.tu_ClearButton = build.MakeButton(
        "tu_ClearButton", tools,
        Box::Pin({0, 0.5f}, {clearWidth, toolsRow}, {rarityWidth + fillWidth + 24, 0}),
        TextKey{"tradeup.clear"}, ButtonKind::Quiet);
    // The line starts at 16 + 56 + 6 = 78 and ends at 108. The list below starts at 56 + 30 + 34 =
    // 120, which leaves 12 between them; a new row here has to be added to both sums.
    tradeUp.tu_PickedText =
        build.Text("tu_PickedText", picks, Box::Top(pickedRow, 16 + toolsRow + 6, 24, 24), "",
                   Style::bodySize, Style::gold);

    ScrollingGrid list =
        build.MakeScrollingGrid("tu_ScrollRect", "tu_SkinList", picks,
                                Box::Inset(8, 8, toolsRow + pickedRow + 34, 8), skinCell, false);
    // Cells a fixed step apart from the left: the panel is narrower than the screen.
    auto* grid = list.content->GetComponent<Engine::UI::GridLayout>();
    // With this spacing and padding, three columns take 8 + 3 * 176 + 2 * 12 + 8 = 568 of the
    // list's width.
    grid->spacing = {12, 12};
    grid->padding = {8, 8, 8, 8};
    tradeUp.tu_SkinList = list.content;
    tradeUp.tu_ScrollRect = list.scrollView;
    // The notice is a child of the scroll view and not of its content, so it is not one of the
    // grid's cells.
    Engine::UI::Label& notice = build.Text(
        "tu_SkinListNotice", list.scrollView->Object(), Box::Inset(24, 24, 24, 24), "",
        Style::bodySize, Style::muted, HorizontalAlignment::Center, VerticalAlignment::Top);
    notice.SetWrap(true);
    tradeUp.tu_SkinListNotice = notice;

    // The item: the skin's icon, name and worth, the copies picked of those available.
    Engine::UI::Button& button =
        build.MakeButton("TradeUp Skin UI_Prefab", context.templates, Box::Pin({0, 1}, skinCell),
                         "", ButtonKind::Secondary);
    SceneObject& item = button.Object();
    // The button's own face is restyled. Its radius of 16 is repeated by the picked mark, so that
    // the mark covers the face exactly, corners included.
    auto* face = item.GetComponent<Engine::UI::RoundedRect>();
    face->SetColor(Style::raised);
    face->SetRadius(16);
    auto& shown = item.AddComponent<ThisTradeUpSkinUI>();
    // Made before the icon and the texts, the mark lies under them and tints only the face. It
    // starts hidden, as a fresh item is not picked.
    Engine::UI::RoundedRect& mark =
        build.Panel("skinPickedMark", item, Box::Fill(), Style::Hex(0xF4B740, 0.16f), 16);
    mark.catchesPointer = false;
    mark.Object().SetActive(false);
    Engine::UI::Image& bar =
        build.Picture("skinRarityImage", item, Box::Top(6, 0, 16, 16), Style::gold);
    bar.catchesPointer = false;
    // Offsets from a top anchor are negative because heights run upwards. The icon takes 18 to 122
    // from the item's top; the name, 44 high and 46 above the bottom, starts at 124.
    Engine::UI::Image& icon = build.Picture(
        "skinIconImage", item, Box::Pin({0.5f, 1}, {104, 104}, {0, -18}), Engine::Color::White());
    icon.catchesPointer = false;
    // The rarity's shape besides its colour, where the inventory's items have it.
    Engine::UI::Label& rarityMark =
        build.Text("skinRarityMark", item, Box::Pin({0, 1}, {28, 28}, {10, -14}), "", 22,
                   Style::gold, HorizontalAlignment::Center);
    rarityMark.catchesPointer = false;
    Engine::UI::Label& name = build.Text("skinNameText", item, Box::Bottom(44, 46, 8, 8), "", 16,
                                         Style::text, HorizontalAlignment::Center);
    name.SetWrap(true);
    Engine::UI::Label& worth = build.Text("skinWorthText", item, Box::Bottom(28, 12, 12, 12), "",
                                          Style::captionSize, Style::gold);
    // The count has the same box as the worth and is aligned to its right end, so the two share
    // one line.
    Engine::UI::Label& count =
        build.Text("skinPickedText", item, Box::Bottom(28, 12, 12, 12), "", Style::captionSize,
                   Style::muted, HorizontalAlignment::Right);
    shown.skinIconImage = &icon;
    shown.skinRarityImage = &bar;
    shown.skinRarityMark = &rarityMark;
    shown.skinNameText = &name;
    shown.skinWorthText = &worth;
    shown.skinPickedText = &count;
    shown.skinPickedMark = mark.Object();
    // The press goes to the component on the item itself, not to the screen's TradeUpUI.
    button.onClick.Bind(shown, &ThisTradeUpSkinUI::PickSkin);
    // The entry refers to list.content, so the grid has to be made before the item is registered.
    context.poolItems.push_back({item, true, list.content, 0});
}

// The contract: what it can give with each chance, the worths and the signature.
void BuildContractPanel(InterfaceContext& context, SceneObject& body, TradeUpUI& tradeUp) {
    SceneBuilder& build = context.build;
    const float m = Style::margin;
    Engine::UI::RoundedRect& panel =
        build.Panel("TradeUpContract", body, Box{}, Style::surface, 22);
    panel.catchesPointer = false;
    // The counterpart of the picks' layout: the remaining 0.4 of the width in landscape, the lower
    // half in portrait. A change of either share has to be made in both panels.
    auto& layout = panel.Object().AddComponent<OrientationLayout>();
    layout.landscape = Box::Area({0.6f, 0}, {1, 1}, m / 2, m, m, m);
    layout.portrait = Box::Area({0, 0}, {1, 0.5f}, m, m, m / 2, m);
    SceneObject& contract = panel.Object();

    build.Text("ContractHeading", contract, Box::Top(30, 16, 24, 24), TextKey{"tradeup.contract"},
               Style::headingSize, Style::text);
    // Two lines: the hint before the first pick is a whole sentence.
    tradeUp.tu_OddsCaption = build.Text("tu_OddsCaption", contract, Box::Top(44, 48, 24, 24), "",
                                        Style::captionSize, Style::muted);
    tradeUp.tu_OddsCaption->SetWrap(true);
    // The insets leave room for what surrounds the list: the caption above ends at 48 + 44 = 92
    // and the list starts at 98; the worths below reach 92 + 76 = 168 from the bottom and the list
    // stops at 176.
    ScrollingGrid outcomes = build.MakeScrollingRows("tu_OddsScroll", "tu_OddsList", contract,
                                                     Box::Inset(16, 16, 98, 176));
    tradeUp.tu_OddsList = outcomes.content;

    Engine::UI::RoundedRect& row =
        build.Panel("TradeUp Outcome UI_Prefab", context.templates,
                    Box::Pin({0, 1}, {300, outcomeHeight}), Style::raised, 12);
    row.catchesPointer = false;
    auto& shown = row.Object().AddComponent<ThisContractOutcomeUI>();
    Engine::UI::Image& rarity =
        build.Picture("outcomeRarityImage", row.Object(), Box::Left(6, 0, 8, 8), Style::gold);
    rarity.catchesPointer = false;
    shown.outcomeRarityImage = &rarity;
    shown.outcomeRarityMark = build.Text("outcomeRarityMark", row.Object(), Box::Left(22, 14), "",
                                         20, Style::gold, HorizontalAlignment::Center);
    shown.outcomeRarityMark->catchesPointer = false;
    // The row of 52 is split at 0.45 of its height: the name gets the upper 28.6, less 2 at the
    // top, and the case the lower 23.4, less 4 at the bottom. Both start at 42, past the rarity
    // mark, which ends at 14 + 22 = 36.
    shown.outcomeNameText =
        build.Text("outcomeNameText", row.Object(), Box::Area({0, 0.45f}, {1, 1}, 42, 110, 2, 0),
                   "", 18, Style::text);
    shown.outcomeCaseText =
        build.Text("outcomeCaseText", row.Object(), Box::Area({0, 0}, {1, 0.45f}, 42, 110, 0, 4),
                   "", 14, Style::muted);
    shown.outcomeChanceText = build.Text("outcomeChanceText", row.Object(), Box::Right(100, 12), "",
                                         Style::bodySize, Style::gold, HorizontalAlignment::Right);
    context.poolItems.push_back({row.Object(), true, outcomes.content, 0});

    // The worths, side by side above the signature.
    SceneObject& worths = build.Element("ContractWorths", contract, Box::Bottom(76, 92, 24, 24));
    // Captions fill the upper half of the block and amounts the lower, 38 each. The given worth is
    // on the left, the expected one on the right.
    build.Text("GivenCaption", worths, Box::Area({0, 0.5f}, {0.5f, 1}),
               TextKey{"tradeup.given_worth"}, Style::captionSize, Style::muted);
    tradeUp.tu_GivenWorthText =
        build.Text("tu_GivenWorthText", worths, Box::Area({0, 0}, {0.5f, 0.5f}), "UC0.00",
                   Style::headingSize, Style::text);
    build.Text("ExpectedCaption", worths, Box::Area({0.5f, 0.5f}, {1, 1}),
               TextKey{"tradeup.expected_worth"}, Style::captionSize, Style::muted,
               HorizontalAlignment::Right);
    tradeUp.tu_ExpectedWorthText =
        build.Text("tu_ExpectedWorthText", worths, Box::Area({0.5f, 0}, {1, 0.5f}), "UC0.00",
                   Style::headingSize, Style::gold, HorizontalAlignment::Right);
    // The button reaches 20 + 64 = 84 from the bottom, 8 under the worths.
    tradeUp.tu_SignButton = build.MakeButton("tu_SignButton", contract, Box::Bottom(64, 20, 24, 24),
                                             TextKey{"tradeup.sign"}, ButtonKind::Primary);
}

// The skin a contract gave, over the screen until the player closes it.
void BuildResult(InterfaceContext& context, SceneObject& root, TradeUpUI& tradeUp) {
    SceneBuilder& build = context.build;
    // The card is a child of this full-size picture, so showing or hiding the picture does the
    // same to the whole result. Unlike the pictures in the card, it is left catching the pointer,
    // which keeps presses off the screen beneath.
    Engine::UI::Image& dim = build.Picture("tu_ResultUI", root, Box::Fill(), Style::dim);
    Engine::UI::RoundedRect& card = build.Panel(
        "ResultCard", dim.Object(), Box::Pin({0.5f, 0.5f}, {440, 480}), Style::surface, 22);
    build.Text("ResultHeading", card.Object(), Box::Top(40, 22, 24, 24), TextKey{"tradeup.signed"},
               Style::headingSize, Style::text, HorizontalAlignment::Center);
    // The rarity's colour shows as a border: the inner panel covers all of the 200 square but 8 on
    // each side, and the icon of 164 is centred in the remaining 184.
    Engine::UI::Image& frame =
        build.Picture("tu_ResultRarityImage", card.Object(),
                      Box::Pin({0.5f, 1}, {200, 200}, {0, -70}), Style::gold);
    frame.catchesPointer = false;
    Engine::UI::RoundedRect& inner = build.Panel("ResultIconBackground", frame.Object(),
                                                 Box::Inset(8, 8, 8, 8), Style::Hex(0x10141D), 4);
    inner.catchesPointer = false;
    Engine::UI::Image& icon =
        build.Picture("tu_ResultIconImage", inner.Object(), Box::Pin({0.5f, 0.5f}, {164, 164}),
                      Engine::Color::White());
    icon.catchesPointer = false;
    tradeUp.tu_ResultRarityImage = frame;
    tradeUp.tu_ResultIconImage = icon;
    // The three lines follow the frame, which ends at 70 + 200 = 270: the name at 282, the rarity
    // at 320, the worth at 350 to 380. The button's top is at 480 - 22 - 64 = 394.
    Engine::UI::Label& name =
        build.Text("tu_ResultNameText", card.Object(), Box::Top(36, 282, 24, 24), "",
                   Style::headingSize, Style::text, HorizontalAlignment::Center);
    tradeUp.tu_ResultNameText = name;
    tradeUp.tu_ResultRarityText =
        build.Text("tu_ResultRarityText", card.Object(), Box::Top(28, 320, 24, 24), "",
                   Style::bodySize, Style::gold, HorizontalAlignment::Center);
    tradeUp.tu_ResultWorthText =
        build.Text("tu_ResultWorthText", card.Object(), Box::Top(30, 350, 24, 24), "",
                   Style::headingSize, Style::gold, HorizontalAlignment::Center);
    build.MakeButton("tu_DoneButton", card.Object(), Box::Bottom(64, 22, 100, 100),
                     TextKey{"tradeup.done"}, ButtonKind::Primary);
    tradeUp.tu_ResultUI = dim.Object();
    // Hidden from the start, since there is no result until a contract is signed.
    dim.Object().SetActive(false);
}

} // namespace

TradeUpUI& BuildTradeUpScreen(InterfaceContext& context) {
    SceneBuilder& build = context.build;
    UIManager& main = context.mainUIManager;
    ScreenOptions options;
    options.title = TextKey{"tradeup.title"};
    options.backName = "LoadInventoryUI";
    ScreenFrame frame = MakeScreen(context, "TradeUpScreen", options);
    // Made after the screens that stand under the navigation bar, it goes under it too, and keeps
    // the inventory's entry marked.
    if (SceneObject* navigation = FindIn(context.canvas, "NavigationBar")) {
        // Taking the bar's own index moves the bar one place up: with the bar at 7, the screen
        // becomes 7 and the bar 8. Without a bar the screen stays where it was made.
        frame.root->SetSiblingIndex(navigation->SiblingIndex());
    }
    // The entry is a copy, so replacing its object leaves the inventory's own entry as it was. The
    // inventory has to be registered before this, or there is nothing to copy.
    UI entry = main.uiObjects[Screen::inventory];
    entry.uiGameObject = frame.root;
    main.uiObjects.Set(Screen::tradeUp, entry);

    auto& tradeUp = frame.root->AddComponent<TradeUpUI>();
    tradeUp.mainUIManager = main;
    BuildPickPanel(context, *frame.body, tradeUp);
    BuildContractPanel(context, *frame.body, tradeUp);

    // The message is built with an empty key and its label is handed to TradeUpUI below, while the
    // heading and the button have fixed texts.
    Dialog warning = MakeConfirmDialog(context, "signContractWarningUI", *frame.root,
                                       TextKey{"tradeup.sign.heading"}, TextKey{},
                                       {"HideSignContractWarningUI", "tu_ConfirmButton",
                                        TextKey{"tradeup.sign.confirm"}, ButtonKind::Primary})
                         .dialog;
    tradeUp.signContractWarningUI = *warning.root;
    tradeUp.signContractMessage = *warning.message;
    // Built last under the root, so that the result lies over both panels and the dialog.
    BuildResult(context, *frame.root, tradeUp);
    return tradeUp;
}
