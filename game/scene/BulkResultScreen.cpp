/*
 * Builds the screen that shows the drops of a bulk opening and connects it to a BulkOpening
 * component on the screen's root. All the cards are made in advance and hidden, each with its own
 * ThisBulkDropUI that points back to the shared BulkOpening. The list and the footer carry one box
 * for landscape and one for portrait, and the list's bottom margin must match the footer's height
 * in both. The builder returns the component with its list, title, totals and skip layer already
 * set.
 */
#include "engine/ui/GridLayout.h"
#include "engine/ui/Placement.h"
#include "game/opening/BulkOpening.h"
#include "game/opening/ThisBulkDropUI.h"
#include "game/scene/OrientationLayout.h"
#include "game/scene/SceneInterface.h"
#include "game/scene/SceneStyle.h"
#include "game/widgets/UIManager.h"

using Engine::SceneObject;
using Engine::Draw::HorizontalAlignment;
namespace Style = SceneStyle;

namespace {

// The boxes in MakeDropRow are cut to this size. From the top, the worth line ends at 136 + 22 =
// 158, and the toggle begins at 198 - 6 - 34 = 158, so a lower card would push the toggle into the
// text.
constexpr Engine::Vector2 dropCell{216, 198};
// The bar under the drops: one row in landscape, two in portrait.
constexpr float footerLandscape = 96;
// Split in halves of 88, the totals above and the buttons below.
constexpr float footerPortrait = 176;

// One drop: rarity strip, icon, name, rarity and worth, and the keep toggle at the bottom.
void MakeDropRow(InterfaceContext& context, SceneObject& list, BulkOpening& bulk) {
    SceneBuilder& build = context.build;
    Engine::UI::RoundedRect& card =
        build.Panel("BulkDropItem", list, Box::Pin({0, 1}, dropCell), Style::raised, 16);
    card.catchesPointer = false;
    SceneObject& row = card.Object();
    auto& drop = row.AddComponent<ThisBulkDropUI>();
    drop.bulkOpening = bulk;
    Engine::UI::Image& strip = build.Picture("br_RarityImage", row, Box::Top(6), Style::gold);
    strip.catchesPointer = false;
    drop.br_RarityImage = strip;
    Engine::UI::Image& icon = build.Picture(
        "br_IconImage", row, Box::Pin({0.5f, 1}, {76, 76}, {0, -14}), Engine::Color::White());
    icon.catchesPointer = false;
    drop.br_IconImage = icon;
    drop.br_NameText = build.Text("br_NameText", row, Box::Top(24, 94, 10, 10), "", 17, Style::text,
                                  HorizontalAlignment::Center);
    drop.br_RarityText =
        build.Text("br_RarityText", row, Box::Top(20, 117, 10, 10), "", Style::captionSize - 2,
                   Style::muted, HorizontalAlignment::Center);
    drop.br_WorthText = build.Text("br_WorthText", row, Box::Top(22, 136, 10, 10), "", 17,
                                   Style::gold, HorizontalAlignment::Center);
    // The toggle at the left, its caption across the rest of the card ("Zatrzymaj", "Залишити").
    Engine::UI::Toggle& keep =
        build.MakeToggle("br_KeepToggle", row, Box::Pin({0, 0}, {34, 34}, {16, 6}));
    keep.onValueChanged.Bind(drop, &ThisBulkDropUI::ToggleKeep);
    drop.br_KeepToggle = keep;
    // The left margin is the toggle's own 16 and 34 plus a gap of 8. Height and distance from the
    // bottom repeat the toggle's, which keeps the two on one line.
    build
        .Text("Keep Caption", row, Box::Bottom(34, 6, 16 + 34 + 8, 12), TextKey{"bulk.keep"},
              Style::captionSize, Style::text)
        .catchesPointer = false;
    // A card stays hidden until there is a drop for it.
    row.SetActive(false);
}

} // namespace

BulkOpening& BuildBulkResultScreen(InterfaceContext& context) {
    SceneBuilder& build = context.build;
    ScreenOptions options;
    options.titleName = "br_TitleText";
    options.longTitle = true;
    options.navigation = false;
    ScreenFrame frame = MakeScreen(context, "BulkResultScreen", options);
    auto& bulk = frame.root->AddComponent<BulkOpening>();
    bulk.mainUIManager = context.mainUIManager;
    bulk.br_TitleText = frame.title;
    SceneObject& body = *frame.body;

    ScrollingGrid list = build.MakeScrollingGrid("br_DropScroll", "br_DropList", body,
                                                 Box::Inset(16, 16, 12, footerLandscape), dropCell);
    // The bottom margin is the footer's height in each orientation, 96 or 176, so the list ends
    // where the footer begins.
    Oriented(list.scrollView->Object(), Box::Inset(16, 16, 12, footerLandscape),
             Box::Inset(16, 16, 12, footerPortrait));
    list.content->GetComponent<Engine::UI::GridLayout>()->spacing = {12, 12};
    // The number of cards is fixed here and follows the limit in BulkOpening, so raising maxCount
    // needs no change to this loop.
    for (int i = 0; i < BulkOpening::maxCount; ++i) {
        MakeDropRow(context, *list.content, bulk);
    }
    bulk.br_DropList = *list.content;

    Engine::UI::RoundedRect& footer =
        build.Panel("BulkFooter", body, Box::Bottom(footerLandscape), Style::header, 0);
    footer.catchesPointer = false;
    Oriented(footer.Object(), Box::Bottom(footerLandscape), Box::Bottom(footerPortrait));
    build.Picture("FooterEdge", footer.Object(), Box::Top(2), Style::line).catchesPointer = false;
    // Box::Fill only serves to create the object; the two areas place it. In landscape it takes
    // the left half of the footer, in portrait the upper half, and the actions below take the
    // other half each time.
    SceneObject& totals = Oriented(build.Element("BulkTotals", footer.Object(), Box::Fill()),
                                   Box::Area({0, 0}, {0.5f, 1}, 32, 0, 0, 0),
                                   Box::Area({0, 0.5f}, {1, 1}, 32, 32, 0, 0));
    build.Text("br_TotalWorthText Caption", totals, Box::Top(24, 14), TextKey{"bulk.total_worth"},
               Style::captionSize, Style::muted);
    bulk.br_TotalWorthText = build.Text("br_TotalWorthText", totals, Box::Top(36, 36, 0, 0),
                                        "UC0.00", Style::titleSize, Style::gold);
    // Uses the same box as the total worth and is aligned right to keep away from it, so both
    // texts have to share one line's width.
    bulk.br_SummaryText = build.Text("br_SummaryText", totals, Box::Top(36, 36, 0, 0), "",
                                     Style::captionSize, Style::text, HorizontalAlignment::Right);
    SceneObject& actions = Oriented(build.Element("BulkActions", footer.Object(), Box::Fill()),
                                    Box::Area({0.5f, 0}, {1, 1}, 24, 32, 0, 0),
                                    Box::Area({0, 0}, {1, 0.5f}, 32, 32, 0, 0));
    // Both vertical anchors are at the middle, so the negative margins give the height: -(-32 -
    // 32) = 64, centred. That leaves 16 above and below in the 96 footer, and 12 in a portrait
    // half of 88. The margins of 8 make a gap of 16 between the buttons.
    build.MakeButton("br_SellAllButton", actions,
                     Box::Area({0, 0.5f}, {0.5f, 0.5f}, 0, 8, -32, -32), TextKey{"bulk.sell_all"},
                     ButtonKind::Secondary);
    build.MakeButton("br_DoneButton", actions, Box::Area({0.5f, 0.5f}, {1, 0.5f}, 8, 0, -32, -32),
                     TextKey{"bulk.done"}, ButtonKind::Primary);

    // While the drops appear, a tap anywhere skips to the end.
    Engine::UI::RoundedRect& skip =
        build.Panel("br_SkipReveal", *frame.root, Box::Fill(), {0, 0, 0, 0}, 0);
    skip.Object().AddComponent<Engine::UI::Button>();
    skip.Object().SetActive(false);
    bulk.br_SkipReveal = skip.Object();
    return bulk;
}
