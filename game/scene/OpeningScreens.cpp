/*
 * Builds what is seen while a case is opened: the reel in world space, the screen laid over it and
 * the result screen. One GameLogic component is created first, and the three builders fill in its
 * references to the objects they make. The reel itself is drawn by a camera, while the reel screen
 * is a canvas layer whose two opaque covers leave a band open in the middle to see it through.
 * Cards are not placed here; one template is made and entered in the pool's list.
 */
#include "engine/draw/Camera.h"
#include "engine/draw/WorldSprite.h"
#include "engine/physics2d/TriggerCollider.h"
#include "engine/ui/AccessibleName.h"
#include "engine/ui/Placement.h"
#include "game/opening/GameLogic.h"
#include "game/opening/ThisSkinGame.h"
#include "game/scene/GameScene.h"
#include "game/scene/ReelCamera.h"
#include "game/scene/SceneInterface.h"
#include "game/scene/SceneStyle.h"
#include "game/widgets/UIManager.h"

using Engine::SceneObject;
using Engine::Draw::HorizontalAlignment;
namespace Style = SceneStyle;

namespace {

// Half the height of the window onto the reel, in canvas units.
constexpr float bandHalfHeight = 170;

// Sprites with a higher `order` are drawn over lower ones. The reel uses -10 for the backdrop, 0
// for the card, 1 for its strip, 2 for the pips, 3 for the icon and 20 for the selector, so a new
// layer has to find its place among these.
Engine::Draw::WorldSprite& Sprite(SceneObject& object, Engine::Vector2 size,
                                  const Engine::Color& color, int order) {
    auto& sprite = object.AddComponent<Engine::Draw::WorldSprite>();
    sprite.size = size;
    sprite.color = color;
    sprite.order = order;
    return sprite;
}

// The world of the reel: the camera, a backdrop strip, the holder, the card template and the
// selector at the stop point.
SceneObject& BuildReelWorld(InterfaceContext& context, GameLogic& opening) {
    Engine::Scene& scene = context.build.GetScene();
    SceneObject& world = scene.CreateObject("ReelWorld");
    SceneObject& camera = scene.CreateObject("Main Camera", &world);
    camera.AddComponent<Engine::Draw::Camera>().background = Style::background;
    camera.AddComponent<ReelCamera>();
    context.reelCamera = &camera;
    SceneObject& backdrop = scene.CreateObject("ReelBackdrop", &world);
    // The extra 0.7 lets the backdrop stand out 0.35 above and below the cards; the selector has
    // the same height.
    Sprite(backdrop, {400, reelCardHeight + 0.7f}, Style::surface, -10);
    SceneObject& holder = scene.CreateObject("skinsLayout", &world);
    opening.skinsLayout = holder;

    // The template hangs under the templates object and not under the holder, so it is no part of
    // the reel itself.
    SceneObject& card = scene.CreateObject("Skin Game_Prefab", &context.templates);
    Sprite(card, {reelCardWidth, reelCardHeight}, Style::raised, 0);
    // The trigger has the size of the drawn card, so what it touches agrees with what the player
    // sees.
    card.AddComponent<Engine::Physics2D::TriggerCollider>().size = {reelCardWidth, reelCardHeight};
    auto& face = card.AddComponent<ThisSkinGame>();
    SceneObject& rarity = scene.CreateObject("skinRarity", &card);
    // Half the strip's height of 0.32 is 0.16, so this puts its lower edge flush with the card's.
    rarity.SetLocalPosition({0, -reelCardHeight / 2 + 0.16f, 0});
    face.skinRarity = Sprite(rarity, {reelCardWidth, 0.32f}, Style::gold, 1);
    // The rarity's pips on the strip, dark on its colour, from its left end: as many are shown
    // as the rarity's place in the table.
    constexpr int pipCount = 7;
    // From the card's left edge, the first pip's centre lies at 0.1 + 0.07 = 0.17 and each next
    // one 0.24 further. The seventh ends at 1.68, so the card has to be wider than that.
    constexpr float pip = 0.14f;
    constexpr float pipGap = 0.1f;
    for (int i = 0; i < pipCount; ++i) {
        SceneObject& dot = scene.CreateObject("RarityPip", &rarity);
        dot.SetLocalPosition(
            {-reelCardWidth / 2 + pipGap + pip / 2 + static_cast<float>(i) * (pip + pipGap), 0, 0});
        Sprite(dot, {pip, pip}, Style::Hex(0x10141D, 0.9f), 2);
    }
    SceneObject& icon = scene.CreateObject("skinIcon", &card);
    // The icon reaches down to 0.18 - 1.05 = -0.87 and the pips reach up to 0.23 above the card's
    // lower edge, so they stay apart while the card is at least 2.2 high.
    icon.SetLocalPosition({0, 0.18f, 0});
    // Drawn after every card's pips (which it does not overlap): the reel's plain quads go in
    // one run, then the icons, instead of a run between every two icons.
    face.skinIcon = Sprite(icon, {2.1f, 2.1f}, Engine::Color::White(), 3);
    context.poolItems.push_back({card, true, holder, 0});

    SceneObject& selector = scene.CreateObject("Selector", &world);
    selector.SetTag("Selector");
    Sprite(selector, {0.07f, reelCardHeight + 0.7f}, Style::gold, 20);
    // The trigger is slightly narrower than the drawn line, 0.05 against 0.07, and is centred on
    // it.
    selector.AddComponent<Engine::Physics2D::TriggerCollider>().size = {0.05f,
                                                                        reelCardHeight + 0.7f};
    return holder;
}

// Adds its screen to `uiObjects`, so the place of this call among the builders decides the
// screen's index.
void BuildReelScreen(InterfaceContext& context, GameLogic& opening) {
    SceneBuilder& build = context.build;
    // A transparent root that keeps the pointer from what lies below while the reel runs.
    Engine::UI::RoundedRect& root =
        build.Panel("ReelScreen", context.canvas, Box::Fill(), {0, 0, 0, 0}, 0);
    SceneObject& screen = root.Object();
    // A tap anywhere on the moving reel skips to its end (InterfaceWiring binds it).
    screen.AddComponent<Engine::UI::Button>();
    screen.AddComponent<Engine::UI::AccessibleName>().key = "reel.skip";
    UI entry;
    entry.uiGameObject = screen;
    context.mainUIManager.uiObjects.Add(entry);
    opening.reelScreen = screen;

    // Each cover starts 170 units from the middle of the screen and runs to its edge, which leaves
    // a band 340 high at any window size. The heading and the hint are children of the cover and
    // move with it.
    Engine::UI::Image& top =
        build.Picture("TopCover", screen, Box::Area({0, 0.5f}, {1, 1}, 0, 0, 0, bandHalfHeight),
                      Style::background);
    build.Text("ReelHeading", top.Object(), Box::Bottom(56, 80), TextKey{"reel.heading"}, 40,
               Style::text, HorizontalAlignment::Center);
    build.Text("ReelHint", top.Object(), Box::Bottom(30, 44), TextKey{"reel.hint"}, Style::bodySize,
               Style::muted, HorizontalAlignment::Center);
    build.Picture("TopEdge", top.Object(), Box::Bottom(3), Style::line).catchesPointer = false;
    build.Text("TopMarker", top.Object(), Box::Pin({0.5f, 0}, {60, 36}, {0, 2}), "\u25bc", 30,
               Style::gold, HorizontalAlignment::Center);

    Engine::UI::Image& bottom =
        build.Picture("BottomCover", screen, Box::Area({0, 0}, {1, 0.5f}, 0, 0, bandHalfHeight, 0),
                      Style::background);
    build.Picture("BottomEdge", bottom.Object(), Box::Top(3), Style::line).catchesPointer = false;
    build.Text("BottomMarker", bottom.Object(), Box::Pin({0.5f, 1}, {60, 36}, {0, -2}), "\u25b2",
               30, Style::gold, HorizontalAlignment::Center);
    // Hidden from the start, as it would otherwise cover the menu and take its pointer input.
    screen.SetActive(false);
}

// Fills the standard screen frame with an art panel and a details panel. The texts and colours set
// here are placeholders, and GameLogic gets the references it needs to change them for the skin
// won.
void BuildResultScreen(InterfaceContext& context, GameLogic& opening) {
    SceneBuilder& build = context.build;
    ScreenOptions options;
    options.title = TextKey{"result.title"};
    options.navigation = false;
    ScreenFrame frame = MakeScreen(context, "ResultScreen", options);
    InspectionPanels panels = MakeInspectionPanels(context, *frame.body, "Art");
    panels.art->GetComponent<Engine::UI::RoundedRect>()->SetColor(Style::surface);
    // The rarity colour shows as a frame: the square is 332 wide and the dark panel on it is inset
    // by 8, which leaves 316 for an icon of 272.
    Engine::UI::Image& rarity = build.Picture("es_RarityImage", *panels.art,
                                              Box::Pin({0.5f, 0.5f}, {332, 332}), Style::gold);
    rarity.catchesPointer = false;
    opening.es_RarityImage = rarity;
    Engine::UI::RoundedRect& inner = build.Panel("IconBackground", rarity.Object(),
                                                 Box::Inset(8, 8, 8, 8), Style::Hex(0x10141D), 4);
    inner.catchesPointer = false;
    Engine::UI::Image& icon = build.Picture(
        "es_IconImage", inner.Object(), Box::Pin({0.5f, 0.5f}, {272, 272}), Engine::Color::White());
    icon.catchesPointer = false;
    opening.es_IconImage = icon;

    SceneObject& details = *panels.details;
    // The label takes 26 to 110 from the top, and the first detail begins at 122.
    Engine::UI::Label& name =
        build.Text("es_NameText", details, Box::Top(84, 26, 32, 32), "", 30, Style::text);
    name.SetWrap(true);
    // A long name shrinks to its two lines rather than run onto the labels below.
    name.SetSmallestFontSize(14);
    opening.es_NameText = name;
    opening.es_RarityText = MakeDetail(context, details, 122, TextKey{"skin.rarity"},
                                       "es_RarityText", "", 28, Style::text);
    opening.es_WorthText = MakeDetail(context, details, 200, TextKey{"skin.worth"}, "es_WorthText",
                                      "$0.00", 40, Style::gold);
    // Both buttons are anchored to the panel's bottom line, so the negative top inset gives them
    // their height: they reach from 28 to 98, which is 70 high. Each takes one half of the width,
    // and the two insets of 8 make a gap of 16 between them.
    build.MakeButton("SellSkin", details, Box::Area({0, 0}, {0.5f, 0}, 32, 8, -(28 + 70), 28),
                     TextKey{"result.sell"}, ButtonKind::Primary);
    opening.es_SaveButton = build.MakeButton("es_SaveButton", details,
                                             Box::Area({0.5f, 0}, {1, 0}, 8, 32, -(28 + 70), 28),
                                             TextKey{"result.keep"}, ButtonKind::Secondary);
}

} // namespace

GameLogic& BuildOpeningScreens(InterfaceContext& context) {
    // The component has to exist before the three builders run, because they store their objects
    // in it. The timing and the curve come from the content, so tuning the reel needs no change
    // here.
    auto& opening = context.build.GetScene().CreateObject("GameLogic").AddComponent<GameLogic>();
    opening.mainUIManager = context.mainUIManager;
    opening.transitionDuration = context.content.reel.transitionDuration;
    opening.animationCurve = context.content.reel.animationCurve;
    opening.timeToWaitAtEnd = context.content.reel.timeToWaitAtEnd;
    BuildReelWorld(context, opening);
    BuildReelScreen(context, opening);
    BuildResultScreen(context, opening);
    return opening;
}
