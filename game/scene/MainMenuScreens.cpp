#include "engine/ui/GridLayout.h"
#include "engine/ui/Placement.h"
#include "game/scene/OrientationLayout.h"
#include "game/scene/SceneInterface.h"
#include "game/scene/SceneStyle.h"
#include "game/ui/CornersGradient.h"
#include "game/ui/ScreenIndex.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <vector>

using Engine::SceneObject;
using Engine::UI::HorizontalAlignment;
namespace Style = SceneStyle;

namespace {

struct Tile {
    const char* name;
    const char* glyph;
    const char* caption;
    const char* detail;
    std::function<void()> action;
};

constexpr float widestTile = 214;
constexpr float tileHeight = 196;
constexpr float tileGap = 22;
constexpr float linkWidth = 164;
constexpr float linkHeight = 52;
constexpr float linkGap = 10;

// Tiles keep their width unless a row of `count` would not fit the authored width.
float TileWidth(int count) {
    const float room =
        Style::referenceWidth - 2 * Style::margin - static_cast<float>(count - 1) * tileGap;
    return std::min(widestTile, room / static_cast<float>(count));
}

float RowWidth(int columns, float tileWidth) {
    return static_cast<float>(columns) * tileWidth + static_cast<float>(columns - 1) * tileGap;
}
float ColumnHeight(int rows) {
    return static_cast<float>(rows) * tileHeight + static_cast<float>(rows - 1) * tileGap;
}

// One main menu: the title over a coloured glow, the wallet, and a grid of tiles that reflows
// from one row in landscape to `portraitColumns` in portrait.
SceneObject& MakeMenu(InterfaceContext& context, const std::string& name,
                      const std::vector<Tile>& tiles, int portraitColumns) {
    SceneBuilder& build = context.build;
    Engine::UI::Image& background =
        build.Picture(name, context.canvas, Box::Fill(), Style::background);
    SceneObject& root = background.Object();

    Engine::UI::Image& glow = build.Picture("Glow", root, Box::Top(360), Engine::Color::White());
    glow.catchesPointer = false;
    auto& corners = glow.Object().AddComponent<Brackenfold::Gradient::CornersGradient>();
    corners.topLeftColor = Style::Hex(0x2B1D52);
    corners.topRightColor = Style::Hex(0x0F3550);
    corners.bottomLeftColor = Style::background;
    corners.bottomRightColor = Style::background;
    auto& glowLayout = glow.Object().AddComponent<OrientationLayout>();
    glowLayout.landscape = Box::Top(360);
    glowLayout.portrait = Box::Top(560);

    MakeWalletChip(context, root, Box::Pin({1, 1}, {196, 52}, {-Style::margin, -18}));

    SceneObject& brand = build.Element("Brand", root, Box::Top(170, 70));
    auto& brandLayout = brand.AddComponent<OrientationLayout>();
    brandLayout.landscape = Box::Top(170, 64);
    brandLayout.portrait = Box::Top(170, 200);
    build.Text("Logo", brand, Box::Top(96), "CASE<i>ROLL</i>", 84, Style::text,
               HorizontalAlignment::Center);
    build.Picture("LogoRule", brand, Box::Pin({0.5f, 1}, {120, 4}, {0, -104}), Style::gold)
        .catchesPointer = false;
    build.Text("Tagline", brand, Box::Top(40, 122),
               "Open cases \u00b7 Win skins \u00b7 Build your collection", Style::bodySize,
               Style::muted, HorizontalAlignment::Center);

    const int count = static_cast<int>(tiles.size());
    const float tileWidth = TileWidth(count);
    const int portraitRows = (count + portraitColumns - 1) / portraitColumns;
    SceneObject& grid = build.Element("MenuTiles", root, Box{});
    auto& gridLayout = grid.AddComponent<Engine::UI::GridLayout>();
    gridLayout.cellSize = {tileWidth, tileHeight};
    gridLayout.spacing = {tileGap, tileGap};
    auto& orientation = grid.AddComponent<OrientationLayout>();
    orientation.landscape = Box::Pin({0.5f, 0}, {RowWidth(count, tileWidth), tileHeight},
                                     {0, Style::navigationHeight + 110});
    orientation.portrait =
        Box::Pin({0.5f, 0}, {RowWidth(portraitColumns, tileWidth), ColumnHeight(portraitRows)},
                 {0, Style::navigationHeight + 190});

    for (const Tile& tile : tiles) {
        Engine::UI::Button& button =
            build.MakeButton(tile.name, grid, Box::Pin({0, 1}, {tileWidth, tileHeight}), "",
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
    const char* links[][2] = {{"RateUrl", "\u2605 Rate us"},
                              {"moregames", "More games"},
                              {"OpenPanel", "Follow us"},
                              {"OpenPane", "About"}};
    const float rowWidth = static_cast<float>(std::size(links)) * (linkWidth + linkGap) - linkGap;
    SceneObject& row = build.Element("MenuLinks", root, Box{});
    auto& rowLayout = row.AddComponent<OrientationLayout>();
    rowLayout.landscape =
        Box::Pin({0.5f, 0}, {rowWidth, linkHeight}, {0, Style::navigationHeight + 30});
    rowLayout.portrait =
        Box::Pin({0.5f, 0}, {rowWidth, linkHeight}, {0, Style::navigationHeight + 90});
    for (std::size_t i = 0; i < std::size(links); ++i) {
        build.MakeButton(links[i][0], row,
                         Box::Pin({0, 0.5f}, {linkWidth, linkHeight},
                                  {static_cast<float>(i) * (linkWidth + linkGap), 0}),
                         links[i][1], ButtonKind::Secondary);
    }
    return root;
}

} // namespace

MainMenus BuildMainMenus(InterfaceContext& context) {
    UIManager& main = context.mainUIManager;
    // The browser's, the inventory's, the settings' and the quit tiles run their controllers'
    // operations, from the wiring; the store's switches screens.
    auto tilesFor = [&](bool withQuit) {
        std::vector<Tile> tiles = {
            {"LoadCasesUI", "\u25a3", "Cases", "Open a case", {}},
            {"LoadInventoryUI", "\u2630", "Inventory", "Your skins", {}},
            {"ChangeUI(7)", "\u2605", "Store", "Free UC", SwitchTo(main, Screen::store)},
            // The statistics screen fills itself each time it is shown.
            {"ChangeUI(11)", "\u2197", "Stats", "Your openings",
             SwitchTo(main, Screen::statistics)},
            {"LoadAudioSettingsUI", "\u2699", "Settings", "Sound & screen", {}},
        };
        if (withQuit) {
            tiles.push_back({"ShowQuitWarningUI", "\u2715", "Quit", "Leave the game", {}});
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
    other.SetActive(false);
    return {&phone, &other};
}
