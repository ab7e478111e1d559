#include "engine/draw/RichText.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/Placement.h"
#include "engine/ui/ScrollView.h"
#include "game/data/Rarity.h"
#include "game/scene/EmptyListNotice.h"
#include "game/scene/OrientationLayout.h"
#include "game/scene/RarityCaption.h"
#include "game/scene/SceneInterface.h"
#include "game/scene/SceneStyle.h"
#include "game/stats/Statistics.h"
#include "game/ui/ScreenIndex.h"
#include "game/ui/StatsUI.h"
#include "game/widgets/UIManager.h"

#include <algorithm>
#include <stdexcept>

using Engine::SceneObject;
using Engine::Draw::HorizontalAlignment;
using Engine::Draw::VerticalAlignment;
namespace Style = SceneStyle;

namespace {

constexpr float m = Style::margin;
constexpr float summaryRow = 36;
constexpr float tableRow = 32;
constexpr float dropRow = 62;
// Three lines: name, case, worth.
constexpr float dropRowPortrait = 86;
constexpr int visibleRarityRows = 6;

// A panel of the screen, placed by orientation, with its heading (`headingRight` from the card's
// right edge: room for a button beside it).
SceneObject& MakeCard(InterfaceContext& context, SceneObject& body, const std::string& name,
                      TextKey heading, const Box& landscape, const Box& portrait,
                      float headingRight = 24) {
    SceneBuilder& build = context.build;
    Engine::UI::RoundedRect& card = build.Panel(name, body, landscape, Style::surface, 22);
    card.catchesPointer = false;
    Oriented(card.Object(), landscape, portrait);
    build.Picture("Accent", card.Object(), Box::Top(5, 0, 40, 40), Style::gold).catchesPointer =
        false;
    build.Text(name + " Heading", card.Object(), Box::Top(36, 18, 24, headingRight), heading,
               Style::headingSize, Style::text);
    return card.Object();
}

// A caption on the left and its value on the right (`valueWidth` wide), `row` rows below the
// heading.
Engine::UI::Label& MakeFigure(InterfaceContext& context, SceneObject& card, int row,
                              TextKey caption, const std::string& valueName,
                              const Engine::Color& valueColor, float valueWidth = 180) {
    SceneBuilder& build = context.build;
    const float from = 64 + static_cast<float>(row) * summaryRow;
    build.Text(valueName + " Caption", card, Box::Top(summaryRow, from, 24, valueWidth), caption,
               Style::bodySize, Style::muted);
    build.Picture("Rule", card, Box::Top(1, from + summaryRow - 1, 24, 24), Style::line)
        .catchesPointer = false;
    return build.Text(valueName, card, Box::Top(summaryRow, from, valueWidth, 24), "",
                      Style::bodySize, valueColor, HorizontalAlignment::Right);
}

// A list that scrolls inside `parent`: rows stacked top to bottom across its width.
SceneObject& MakeScrollingRows(InterfaceContext& context, SceneObject& parent,
                               const std::string& name, const Box& box) {
    return *context.build.MakeScrollingRows(name + " Scroll", name, parent, box).content;
}

// A drop's rarity shape, beside the colour bar at its row's left edge: the texts start at
// `markRoom`.
constexpr float markRoom = 44;

Engine::UI::Label& MakeRarityMark(SceneBuilder& build, SceneObject& row, const std::string& name) {
    Engine::UI::Label& mark =
        build.Text(name, row, Box::Left(24, 14), "", 20, Style::muted, HorizontalAlignment::Center);
    mark.catchesPointer = false;
    return mark;
}

// The reset beside the summary's heading, so that the card's height goes to its figures.
constexpr Engine::Vector2 resetSize{190, 40};

void BuildSummary(InterfaceContext& context, SceneObject& body, StatsUI& stats) {
    SceneBuilder& build = context.build;
    SceneObject& card =
        MakeCard(context, body, "StatsSummary", TextKey{"stats.summary"},
                 Box::Area({0, 0}, {0.34f, 1}, m, m / 2, m, m),
                 Box::Area({0, 0.56f}, {1, 1}, m, m, m, m / 2), 24 + resetSize.x + 12);
    stats.statsOpeningsText = MakeFigure(context, card, 0, TextKey{"stats.cases_opened"},
                                         "statsOpeningsText", Style::text);
    stats.statsSpentText =
        MakeFigure(context, card, 1, TextKey{"stats.uc_spent"}, "statsSpentText", Style::text);
    stats.statsWonText =
        MakeFigure(context, card, 2, TextKey{"stats.worth_won"}, "statsWonText", Style::text);
    stats.statsSalesText =
        MakeFigure(context, card, 3, TextKey{"stats.uc_from_sales"}, "statsSalesText", Style::text);
    stats.statsBalanceText =
        MakeFigure(context, card, 4, TextKey{"stats.balance"}, "statsBalanceText", Style::gold);
    // The trade-up contracts: how many, and under them the worth given up and received.
    // A count: its caption takes the room an amount would.
    stats.statsContractsText = MakeFigure(context, card, 5, TextKey{"stats.contracts"},
                                          "statsContractsText", Style::text, 90);
    const float contractsWorthFrom = 64 + 6 * summaryRow + 2;
    stats.statsContractsWorthText =
        build.Text("statsContractsWorthText", card, Box::Top(22, contractsWorthFrom, 24, 24), "",
                   Style::captionSize, Style::muted, HorizontalAlignment::Right);

    const float bestFrom = contractsWorthFrom + 22 + 10;
    build.Text("Best Caption", card, Box::Top(24, bestFrom, 24, 24), TextKey{"stats.best_drop"},
               Style::captionSize, Style::muted);
    Engine::UI::RoundedRect& best =
        build.Panel("StatsBestDrop", card, Box::Top(64, bestFrom + 26, 24, 24), Style::raised, 14);
    best.catchesPointer = false;
    Engine::UI::Image& rarity =
        build.Picture("statsBestDropRarityImage", best.Object(), Box::Left(8), Style::muted);
    rarity.catchesPointer = false;
    stats.statsBestDropRarityImage = rarity;
    stats.statsBestDropRarityMark = MakeRarityMark(build, best.Object(), "statsBestDropRarityMark");
    stats.statsBestDropText = build.Text("statsBestDropText", best.Object(),
                                         Box::Top(30, 6, markRoom, 16), "", 19, Style::text);
    stats.statsBestDropText->SetSmallestFontSize(11);
    stats.statsBestDropWorthText =
        build.Text("statsBestDropWorthText", best.Object(), Box::Bottom(26, 6, markRoom, 16), "",
                   17, Style::gold);

    build.MakeButton("ShowResetStatsWarningUI", card, Box::Pin({1, 1}, resetSize, {-24, -16}),
                     TextKey{"stats.reset"}, ButtonKind::Danger);
}

// The columns of the rarity table, from the row's right edge: the expected count, then the count
// won; the name takes the rest. The heads' captions are wider than the figures under them (words
// such as "Ожидалось" are): in portrait the rarity's caption keeps the room of "Seltenheit".
constexpr float expectedColumn = 60;
constexpr float wonColumn = 44;
constexpr float columnGap = 6;
constexpr float expectedHead = 80;
constexpr float wonHead = 78;

// The table's head: a caption per column, right-aligned like the figures under it; without a
// middle column the last one takes `lastWidth`.
void MakeTableHead(InterfaceContext& context, SceneObject& parent, float from, TextKey first,
                   TextKey second, TextKey third, float lastWidth) {
    SceneBuilder& build = context.build;
    SceneObject& head = build.Element("TableHead", parent, Box::Top(24, from, 24, 24));
    const float middle = second.Empty() ? 0 : wonHead + columnGap;
    build.Text("Column", head, Box::Inset(0, lastWidth + middle + columnGap, 0, 0), first,
               Style::captionSize, Style::muted);
    if (!second.Empty()) {
        build.Text("Column", head, Box::Right(wonHead, lastWidth + columnGap), second,
                   Style::captionSize, Style::muted, HorizontalAlignment::Right);
    }
    build.Text("Column", head, Box::Right(lastWidth), third, Style::captionSize, Style::muted,
               HorizontalAlignment::Right);
}

void BuildTables(InterfaceContext& context, SceneObject& body, StatsUI& stats) {
    SceneBuilder& build = context.build;
    SceneObject& card = MakeCard(context, body, "StatsTables", TextKey{"stats.by_rarity"},
                                 Box::Area({0.34f, 0}, {0.64f, 1}, m / 2, m / 2, m, m),
                                 Box::Area({0, 0}, {0.5f, 0.56f}, m, m / 2, m / 2, m));
    MakeTableHead(context, card, 58, TextKey{"stats.column.rarity"}, TextKey{"stats.column.won"},
                  TextKey{"stats.column.expected"}, expectedHead);
    const int rarityCount = context.content.raritys.Count();
    // Past that many rows the rarity table scrolls, so that the case table keeps its place.
    const float rarityHeight =
        tableRow * static_cast<float>(std::min(rarityCount, visibleRarityRows));
    SceneObject& rarities =
        MakeScrollingRows(context, card, "statsRarityList", Box::Top(rarityHeight, 84, 24, 24));
    rarities.GetComponent<Engine::UI::ListLayout>()->spacing = 0;
    for (int i = 0; i < rarityCount; ++i) {
        const std::shared_ptr<Rarity>& shown = context.content.raritys[i];
        const Rarity& rarity = *shown;
        SceneObject& row = build.Element(rarity.rarityName, rarities, Box::Top(tableRow));
        build.Panel("Swatch", row, Box::Left(6, 0, 7, 7), rarity.mainColor, 3).catchesPointer =
            false;
        ShowRarityName(build.Text("Name", row,
                                  Box::Inset(16, expectedColumn + wonColumn + 2 * columnGap, 0, 0),
                                  "", 18, Style::text),
                       shown);
        build.Text(rarity.rarityName + " Won", row,
                   Box::Right(wonColumn, expectedColumn + columnGap), "0", 18, Style::text,
                   HorizontalAlignment::Right);
        build.Text(rarity.rarityName + " Expected", row, Box::Right(expectedColumn), "0.00", 18,
                   Style::muted, HorizontalAlignment::Right);
    }
    stats.statsRarityList = rarities;

    const float casesFrom = 84 + rarityHeight + 18;
    build.Text("StatsCases Heading", card, Box::Top(36, casesFrom, 24, 24),
               TextKey{"stats.by_case"}, Style::headingSize, Style::text);
    MakeTableHead(context, card, casesFrom + 40, TextKey{"stats.column.case"}, TextKey{},
                  TextKey{"stats.column.opened"}, 80);
    SceneObject& cases =
        MakeScrollingRows(context, card, "statsCaseList", Box::Inset(24, 24, casesFrom + 68, 20));
    // One row per catalog case, and one at least: cases the catalog no longer has get copies.
    for (int i = 0; i < std::max(1, context.content.cases.Count()); ++i) {
        SceneObject& row = build.Element("StatsCaseRow", cases, Box::Top(tableRow - 6));
        build.Text("statsCaseNameText", row, Box::Inset(0, 86, 0, 0), "", 18, Style::text)
            .SetSmallestFontSize(11);
        build.Text("statsCaseOpeningsText", row, Box::Right(80), "", 18, Style::text,
                   HorizontalAlignment::Right);
        row.SetActive(false);
    }
    stats.statsCaseList = cases;
}

void BuildHistory(InterfaceContext& context, SceneObject& body, StatsUI& stats) {
    SceneBuilder& build = context.build;
    SceneObject& card = MakeCard(context, body, "StatsHistory", TextKey{"stats.last_drops"},
                                 Box::Area({0.64f, 0}, {1, 1}, m / 2, m, m, m),
                                 Box::Area({0.5f, 0}, {1, 0.56f}, m / 2, m, m / 2, m));
    // The whole log's size under the list, which shows only its last drops.
    stats.statsLogCountText = build.Text("statsLogCountText", card, Box::Bottom(26, 12, 24, 24), "",
                                         Style::captionSize, Style::muted);
    SceneObject& list =
        MakeScrollingRows(context, card, "statsHistoryList", Box::Inset(16, 16, 64, 44));
    for (std::size_t i = 0; i < Statistics::historyLength; ++i) {
        Engine::UI::RoundedRect& row =
            build.Panel("StatsDropRow", list, Box::Top(dropRow), Style::raised, 12);
        row.catchesPointer = false;
        Oriented(row.Object(), Box::Top(dropRow), Box::Top(dropRowPortrait));
        build.Picture("dropRarityImage", row.Object(), Box::Left(6, 0, 10, 10), Style::muted)
            .catchesPointer = false;
        MakeRarityMark(build, row.Object(), "dropRarityMark");
        // A long name keeps the whole row. In landscape the worth is under the name, beside the
        // case; the narrow portrait column gives the case a line of its own.
        build.Text("dropSkinText", row.Object(), Box::Top(28, 7, markRoom, 14), "", 18, Style::text)
            .SetSmallestFontSize(11);
        Oriented(build
                     .Text("dropCaseText", row.Object(), Box::Bottom(24, 7, markRoom, 110), "",
                           Style::captionSize - 1, Style::muted)
                     .Object(),
                 Box::Bottom(24, 7, markRoom, 110), Box::Top(22, 34, markRoom, 14));
        Oriented(build
                     .Text("dropWorthText", row.Object(), Box::Bottom(24, 7, 20, 14), "", 17,
                           Style::gold, HorizontalAlignment::Right)
                     .Object(),
                 Box::Bottom(24, 7, 20, 14), Box::Bottom(24, 6, markRoom, 14));
        row.Object().SetActive(false);
    }
    stats.statsHistoryList = list;

    // While nothing has been won, the list says how it fills.
    SceneObject& scroll = *list.Parent()->Parent();
    Engine::UI::Label& notice = build.Text(
        "StatsHistoryEmpty", scroll, Box::Top(90, 20, 16, 16), TextKey{"stats.history_empty"},
        Style::bodySize, Style::muted, HorizontalAlignment::Center, VerticalAlignment::Top);
    notice.SetWrap(true);
    notice.Object().SetActive(false);
    auto& empty = scroll.AddComponent<EmptyListNotice>();
    empty.list = list;
    empty.notice = notice.Object();
}

} // namespace

StatsUI& BuildStatsScreen(InterfaceContext& context) {
    SceneBuilder& build = context.build;
    ScreenOptions options;
    options.title = TextKey{"stats.title"};
    options.backName = "ChangeUI(0)";
    options.back = SwitchTo(context.mainUIManager, Screen::mainMenu);
    ScreenFrame frame = MakeScreen(context, "StatsScreen", options);
    // Made after the opening's screens to be screen 11, it goes under the navigation bar as the
    // other screens with the bar do.
    if (context.navigationBar == nullptr) {
        throw std::logic_error("the statistics screen is built before the navigation bar");
    }
    frame.root->SetSiblingIndex(context.navigationBar->SiblingIndex());
    auto& stats = frame.root->AddComponent<StatsUI>();
    stats.casesSortMode = context.content.casesSortMode;
    BuildSummary(context, *frame.body, stats);
    BuildTables(context, *frame.body, stats);
    BuildHistory(context, *frame.body, stats);

    Dialog warning =
        MakeConfirmDialog(
            context, "resetStatsWarningUI", *frame.root, TextKey{"stats.reset.heading"},
            TextKey{"stats.reset.message"},
            {"HideResetStatsWarningUI", "ResetStatistics", TextKey{"stats.reset.confirm"}})
            .dialog;
    stats.resetStatsWarningUI = *warning.root;
    stats.resetStatsMessageText = *warning.message;
    return stats;
}
