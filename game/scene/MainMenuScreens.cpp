/*
 * Builds the two main menus, which differ in name and in one quit tile, and enters the first of
 * them in the screen list. A lambda makes the tile list, and a single builder turns it into a
 * full-size background holding the glow, the wallet chip, the brand block, the tile grid and the
 * link row. The parts that reflow carry a layout component: some switch between a landscape and a
 * portrait box, while the tile grid works its shape out from the canvas size. Buttons given an
 * empty action do nothing of their own until the wiring binds them.
 */
#include "engine/ui/GridLayout.h"
#include "engine/ui/Placement.h"
#include "game/scene/MenuTileLayout.h"
#include "game/scene/OrientationLayout.h"
#include "game/scene/SceneInterface.h"
#include "game/scene/SceneStyle.h"
#include "game/ui/ScreenIndex.h"
#include "game/widgets/CornersGradient.h"
#include "game/widgets/UIManager.h"

#include <vector>

using Engine::SceneObject;
using Engine::Draw::HorizontalAlignment;
namespace Style = SceneStyle;

namespace {

// One tile's content. The name and glyph are plain pointers that nobody here owns, so they have to
// outlive the call to MakeMenu, as string literals do.
struct Tile {
    const char* name;
    const char* glyph;
    TextKey caption;
    TextKey detail;
    std::function<void()> action;
};

// The tile sizes are used twice, for each button's first box and for MenuTileLayout, which may
// narrow a tile below widestTile but keeps its height.
constexpr float widestTile = 214;
constexpr float tileHeight = 196;
constexpr float tileGap = 22;
constexpr float linkWidth = 164;
constexpr float linkHeight = 52;
constexpr float linkGap = 10;

// One main menu: the title over a coloured glow, the wallet, and a grid of tiles that reflows
// from one row in landscape to `portraitColumns` in portrait, and wherever one row does not fit.
SceneObject& MakeMenu(InterfaceContext& context, const std::string& name,
                      const std::vector<Tile>& tiles, int portraitColumns) {
    SceneBuilder& build = context.build;
    Engine::UI::Image& background =
        build.Picture(name, context.canvas, Box::Fill(), Style::background);
    SceneObject& root = background.Object();

    Engine::UI::Image& glow = build.Picture("Glow", root, Box::Top(360), Engine::Color::White());
    glow.catchesPointer = false;
    auto& corners = glow.Object().AddComponent<Brackenfold::Gradient::CornersGradient>();
    // The two lower corners take the background's own colour, so the glow fades out downwards and
    // shows no edge where its box ends.
    corners.topLeftColor = Style::Hex(0x2B1D52);
    corners.topRightColor = Style::Hex(0x0F3550);
    corners.bottomLeftColor = Style::background;
    corners.bottomRightColor = Style::background;
    auto& glowLayout = glow.Object().AddComponent<OrientationLayout>();
    glowLayout.landscape = Box::Top(360);
    glowLayout.portrait = Box::Top(560);

    MakeWalletChip(context, root, Box::Pin({1, 1}, {196, 52}, {-Style::margin, -18}));

    // The block is 170 high in both orientations and only its distance from the top changes, so
    // the offsets inside it stay valid: the logo takes 0 to 96, the rule 104 to 108 and the
    // tagline 122 to 162.
    SceneObject& brand = build.Element("Brand", root, Box::Top(170, 70));
    auto& brandLayout = brand.AddComponent<OrientationLayout>();
    brandLayout.landscape = Box::Top(170, 64);
    brandLayout.portrait = Box::Top(170, 200);
    build.Text("Logo", brand, Box::Top(96), "CASE<i>ROLL</i>", 84, Style::text,
               HorizontalAlignment::Center);
    build.Picture("LogoRule", brand, Box::Pin({0.5f, 1}, {120, 4}, {0, -104}), Style::gold)
        .catchesPointer = false;
    build.Text("Tagline", brand, Box::Top(40, 122), TextKey{"menu.tagline"}, Style::bodySize,
               Style::muted, HorizontalAlignment::Center);

    // The empty box is a placeholder, as MenuTileLayout computes the grid's size and position from
    // the tile count and the canvas.
    SceneObject& grid = build.Element("MenuTiles", root, Box{});
    grid.AddComponent<Engine::UI::GridLayout>();
    auto& tileLayout = grid.AddComponent<MenuTileLayout>();
    // The layout's `narrowest` stays at its default of 150, so a single row of six tiles needs 6 *
    // 150 + 5 * 22 = 1010 units between the margins. With less room the tiles fall into rows of
    // `portraitColumns`.
    tileLayout.portraitColumns = portraitColumns;
    tileLayout.widest = widestTile;
    tileLayout.height = tileHeight;
    tileLayout.gap = tileGap;
    tileLayout.margin = Style::margin;
    // Both offsets have to clear the link row below. In landscape the links end at 30 + 52 = 82
    // above the navigation bar, which leaves 28 free under the tiles; in portrait they end at 50 +
    // 114 = 164, which leaves 26.
    tileLayout.landscapeBottom = Style::navigationHeight + 110;
    tileLayout.portraitBottom = Style::navigationHeight + 190;

    for (const Tile& tile : tiles) {
        // The button's own caption is empty because the face gets three texts instead. They stack
        // within the tile's height of 196: the glyph from 22 to 102, the caption from 108 to 144
        // and the detail from 146 to 174.
        Engine::UI::Button& button =
            build.MakeButton(tile.name, grid, Box::Pin({0, 1}, {widestTile, tileHeight}), "",
                             ButtonKind::Secondary, tile.action);
        SceneObject& face = button.Object();
        auto* panel = face.GetComponent<Engine::UI::RoundedRect>();
        panel->SetColor(Style::surface);
        panel->SetRadius(20);
        build.Picture("Accent", face, Box::Top(4, 0, 40, 40), Style::gold).catchesPointer = false;
        build.Text("Glyph", face, Box::Top(80, 22), tile.glyph, 54, Style::gold,
                   HorizontalAlignment::Center);
        build.Text("Caption", face, Box::Top(36, 108), tile.caption, Style::headingSize,
                   Style::text, HorizontalAlignment::Center);
        build.Text("Detail", face, Box::Top(28, 146), tile.detail, Style::captionSize, Style::muted,
                   HorizontalAlignment::Center);
    }

    // The links out of the game, below the tiles; the wiring binds them.
    const std::pair<const char*, TextKey> links[] = {{"RateUrl", TextKey{"menu.rate"}},
                                                     {"moregames", TextKey{"menu.more_games"}},
                                                     {"OpenPanel", TextKey{"menu.follow"}},
                                                     {"OpenPane", TextKey{"menu.about"}}};
    // One row in landscape; two of two in portrait, where a row of four would reach the edges
    // of a phone's screen.
    const float rowWidth = static_cast<float>(std::size(links)) * (linkWidth + linkGap) - linkGap;
    // The row's box is sized to fit its cells exactly: 4 * 174 - 10 = 686 wide in landscape, and
    // 338 by 114 for two rows of two in portrait. A fifth link would widen the landscape row by
    // itself, but the portrait box is written for four.
    SceneObject& row = build.Element("MenuLinks", root, Box{});
    auto& linkGrid = row.AddComponent<Engine::UI::GridLayout>();
    linkGrid.cellSize = {linkWidth, linkHeight};
    linkGrid.spacing = {linkGap, linkGap};
    auto& rowLayout = row.AddComponent<OrientationLayout>();
    rowLayout.landscape =
        Box::Pin({0.5f, 0}, {rowWidth, linkHeight}, {0, Style::navigationHeight + 30});
    rowLayout.portrait = Box::Pin({0.5f, 0}, {2 * linkWidth + linkGap, 2 * linkHeight + linkGap},
                                  {0, Style::navigationHeight + 50});
    for (const auto& [name, caption] : links) {
        build.MakeButton(name, row, Box::Pin({0, 1}, {linkWidth, linkHeight}), caption,
                         ButtonKind::Secondary);
    }
    return root;
}

} // namespace

// Has to run before the other builders that add screens, because the phone menu must get index 0
// in `uiObjects` and later code finds screens by index.
MainMenus BuildMainMenus(InterfaceContext& context) {
    UIManager& main = context.mainUIManager;
    // The browser's, the inventory's, the settings' and the quit tiles run their controllers'
    // operations, from the wiring; the store's switches screens.
    auto tilesFor = [&](bool withQuit) {
        std::vector<Tile> tiles = {
            {"LoadCasesUI", "\u25a3", TextKey{"menu.cases"}, TextKey{"menu.cases.detail"}, {}},
            {"LoadInventoryUI",
             "\u2630",
             TextKey{"menu.inventory"},
             TextKey{"menu.inventory.detail"},
             {}},
            {"ChangeUI(7)", "\u2605", TextKey{"menu.store"}, TextKey{"menu.store.detail"},
             SwitchTo(main, Screen::store)},
            // The statistics screen fills itself each time it is shown.
            {"ChangeUI(11)", "\u2197", TextKey{"menu.stats"}, TextKey{"menu.stats.detail"},
             SwitchTo(main, Screen::statistics)},
            {"LoadAudioSettingsUI",
             "\u2699",
             TextKey{"menu.settings"},
             TextKey{"menu.settings.detail"},
             {}},
        };
        // The sixth tile also fills the second row: at three columns, five tiles make rows of
        // three and two, six make two full rows.
        if (withQuit) {
            tiles.push_back({"ShowQuitWarningUI",
                             "\u2715",
                             TextKey{"menu.quit"},
                             TextKey{"menu.quit.detail"},
                             {}});
        }
        return tiles;
    };
    SceneObject& phone = MakeMenu(context, "normalMainMenu", tilesFor(false), 3);
    SceneObject& other = MakeMenu(context, "noMobileMainMenu", tilesFor(true), 3);
    // The phone menu is screen 0 as authored; the app shell puts the other one there on every
    // platform that is not a phone.
    UI entry;
    entry.uiGameObject = phone;
    main.uiObjects.Add(entry);
    // Both menus fill the same canvas, so only one may be active at a time. This one is not in
    // `uiObjects` yet and has to be hidden by hand.
    other.SetActive(false);
    return {&phone, &other};
}
