/*
 * Builds a fixed scene in one constructor: managers first, then a camera and a row of world
 * sprites, then the canvas with its panels and controls. Builder makes most of the interface
 * elements, each placed from its parent's lower-left corner, and the constructor wires the
 * resulting components to one another and to the managers. Pointers to the parts of interest are
 * kept in the ShowcaseScene fields, so they are usable only while the scene keeps those
 * components. The skin list stays empty until the scene starts, when Filler takes items from the
 * pool and colours and names them.
 */
#include "tests/game/ui/ShowcaseScene.h"

#include "engine/core/SceneObject.h"
#include "engine/draw/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Placement.h"
#include "game/audio/AudioManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/services/ADManager.h"
#include "game/ui/CurrencyUI.h"
#include "game/ui/StoreUI.h"
#include "game/widgets/EqualPadding.h"

#include <string>

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::Draw::HorizontalAlignment;
using Engine::Draw::VerticalAlignment;

// Takes red from the top byte, green from the middle and blue from the low one, each divided by
// 255: 0xf2c14e gives red 242 / 255, about 0.95. Alpha is a separate argument, so bits above the
// lowest 24 are ignored.
Color Hex(unsigned rgb, float alpha = 1) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
            alpha};
}

// Builds elements pinned by their lower-left corner inside their parent.
class Builder {
public:
    Builder(Engine::Scene& scene, std::shared_ptr<Engine::Draw::Font> font)
        : scene(scene), font(std::move(font)) {}

    SceneObject& Element(const std::string& name, SceneObject& parent, float x, float y, float w,
                         float h) {
        SceneObject& object = scene.CreateObject(name, &parent);
        // The corner is pinned with its size first, and the offset from the parent's corner is
        // then given as the local position.
        object.AddComponent<Engine::UI::Placement>().Pin({0, 0}, {w, h});
        object.SetLocalPosition({x, y, 0});
        return object;
    }
    Engine::UI::Image& Panel(const std::string& name, SceneObject& parent, float x, float y,
                             float w, float h, Color color) {
        // Returns the component rather than the object, so callers reach the object through
        // Object() to add children or further components to it.
        auto& image = Element(name, parent, x, y, w, h).AddComponent<Engine::UI::Image>();
        image.SetColor(color);
        return image;
    }
    Engine::UI::Label& Text(SceneObject& parent, float x, float y, float w, float h,
                            const std::string& text, float size, Color color,
                            HorizontalAlignment alignment = HorizontalAlignment::Left) {
        auto& label = Element("label", parent, x, y, w, h).AddComponent<Engine::UI::Label>();
        label.SetFont(font);
        label.SetFontSize(size);
        label.SetText(text);
        label.SetColor(color);
        label.SetAlignment(alignment, VerticalAlignment::Middle);
        // A label often lies over something clickable, as in Button below, where it covers the
        // whole face; it must not take the pointer from what is under it.
        label.catchesPointer = false;
        return label;
    }
    // The image, the button component and the caption's parent are one object; the caption is
    // given the full width and height so that centring works over the whole face.
    Engine::UI::Button& Button(SceneObject& parent, float x, float y, float w, float h,
                               const std::string& text, Color color) {
        auto& image = Panel("button", parent, x, y, w, h, color);
        auto& button = image.Object().AddComponent<Engine::UI::Button>();
        button.targetGraphic = &image;
        Text(image.Object(), 0, 0, w, h, text, 17, Color::White(), HorizontalAlignment::Center);
        return button;
    }

    Engine::Scene& scene;
    std::shared_ptr<Engine::Draw::Font> font;
};

const Color card = Hex(0x2b3445);
const Color bar = Hex(0x1f2633);
const Color gold = Hex(0xf2c14e);
// Indexed modulo 6 by both the reel and Filler, so a change in the number of colours must be
// carried into those two expressions.
const Color rarities[] = {Hex(0x9aa4b1), Hex(0x4c9be8), Hex(0x8a5cf0),
                          Hex(0xe0508f), Hex(0xf2c14e), Hex(0xe8563f)};

} // namespace

ShowcaseScene::ShowcaseScene(Engine::Scene& scene, std::shared_ptr<Engine::Draw::Font> font) {
    Builder build(scene, font);

    // Managers the widgets read.
    SceneObject& managers = scene.CreateObject("Managers");
    auto& currency =
        scene.CreateObject("CurrencyManager", &managers).AddComponent<CurrencyManager>();
    // Set before any label is attached; the wallet text below starts empty and is handed to
    // CurrencyUI instead of being written here.
    currency.normalCurrency = 734.4f;
    auto& ads = scene.CreateObject("ADManager", &managers).AddComponent<ADManager>();
    ads.removedAdvertisements = true;
    scene.CreateObject("AudioManager", &managers).AddComponent<AudioManager>();

    // The world: a reel of cards under a selector, seen by the camera behind the interface.
    SceneObject& cameraObject = scene.CreateObject("Camera");
    cameraObject.AddComponent<Engine::Draw::Camera>().background = Hex(0x12161f);
    SceneObject& reel = scene.CreateObject("Reel");
    reel.SetLocalPosition({0, -3.3f, 0});
    for (int c = 0; c < 7; ++c) {
        SceneObject& cardObject = scene.CreateObject("Skin Game", &reel);
        // Centres the seven cards on the reel: c = 0 gives -8.25, c = 3 gives 0 and c = 6 gives
        // 8.25. With cards 2.4 wide, a step of 2.75 leaves gaps of 0.35.
        cardObject.SetLocalPosition({(static_cast<float>(c) - 3) * 2.75f, 0, 0});
        auto& frame = cardObject.AddComponent<Engine::Draw::WorldSprite>();
        frame.size = {2.4f, 2.2f};
        // Since 5 is one less than 6, the index steps back by one per card: 1, 0, 5, 4, 3, 2, 1.
        // Neighbours therefore differ and all six colours appear.
        frame.color = rarities[(c * 5 + 1) % 6];
        cards.push_back(&frame);
        SceneObject& inner = scene.CreateObject("icon", &cardObject);
        auto& face = inner.AddComponent<Engine::Draw::WorldSprite>();
        // Smaller than the frame by 0.3 each way, so a rim 0.15 wide of the rarity colour shows
        // around the face.
        face.size = {2.1f, 1.9f};
        face.color = Hex(0x202837);
        face.order = 1;
    }
    // Left at the reel's own origin, which puts it over the middle card, c = 3. Its order of 2
    // ranks it above the faces, which have 1.
    SceneObject& selectorObject = scene.CreateObject("Selector", &reel);
    selectorObject.SetTag("Selector");
    selector = &selectorObject.AddComponent<Engine::Draw::WorldSprite>();
    selector->size = {0.08f, 2.8f};
    selector->color = Color::White();
    selector->order = 2;

    // The interface.
    SceneObject& root = scene.CreateObject("Canvas");
    root.AddComponent<Engine::UI::Placement>();
    root.AddComponent<Engine::UI::Canvas>().referenceSize = {800, 450};

    // Starts at 394 and is 56 high, so it ends exactly at the canvas height of 450.
    auto& topBar = build.Panel("top bar", root, 0, 394, 800, 56, bar);
    title = &build.Text(topBar.Object(), 18, 0, 300, 56, "Case<i>roll</i>", 30, Color::White());
    // Ends at 600 + 182 = 782, leaving the same 18 units on the right that the title has on the
    // left.
    wallet =
        &build.Text(topBar.Object(), 600, 0, 182, 56, "", 24, gold, HorizontalAlignment::Right);
    auto& walletLabels = scene.CreateObject("CurrencyUI", &managers).AddComponent<CurrencyUI>();
    walletLabels.normalCurrencyTexts.Add(wallet);
    removeAdsButton = &build.Button(topBar.Object(), 420, 10, 150, 36, "Remove Ads", Hex(0x3a4558));
    scene.CreateObject("StoreUI", &managers).AddComponent<StoreUI>().removedAdvertisementsButton =
        removeAdsButton;

    // Case inspection.
    auto& inspection = build.Panel("inspection", root, 24, 150, 240, 228, card);
    build.Text(inspection.Object(), 8, 190, 224, 34, "Inspecting <i>Aurora</i> Case", 17,
               Color::White(), HorizontalAlignment::Center);
    gradientImage = &build.Panel("case art", inspection.Object(), 20, 44, 200, 140, Color::White());
    gradient = &gradientImage->Object().AddComponent<Brackenfold::Gradient::Gradient>();
    gradient->color1 = gold;
    gradient->color2 = Hex(0x5a2a9c);
    auto& outline = gradientImage->Object().AddComponent<Engine::UI::Outline>();
    outline.color = Color::White();
    outline.distance = {2, -2};
    build.Text(gradientImage->Object(), 0, 0, 200, 140, "UC250", 28, Color::White(),
               HorizontalAlignment::Center);
    openButton = &build.Button(inspection.Object(), 20, 8, 200, 30, "Open", Hex(0x3fa34d));

    // Four corners.
    cornersImage = &build.Panel("corners", root, 288, 214, 164, 164, Color::White());
    corners = &cornersImage->Object().AddComponent<Brackenfold::Gradient::CornersGradient>();
    corners->topLeftColor = Hex(0xe8563f);
    corners->topRightColor = Hex(0xf2c14e);
    corners->bottomLeftColor = Hex(0x4c9be8);
    corners->bottomRightColor = Hex(0x3fa34d);

    // Sound controls.
    auto& box = build.Panel("toggle", root, 288, 176, 26, 26, Hex(0x3a4558));
    soundToggle = &box.Object().AddComponent<Engine::UI::Toggle>();
    soundToggle->targetGraphic = &box;
    // A 14 unit mark placed 6 in from the corner of a 26 unit box is centred, as 6 + 14 + 6 = 26.
    auto& mark = build.Panel("check", box.Object(), 6, 6, 14, 14, gold);
    soundToggle->checkmark = &mark;
    soundToggle->SetIsOnWithoutNotify(true);
    build.Text(root, 322, 176, 80, 26, "Sound", 17, Color::White());
    auto& track = build.Panel("slider", root, 288, 152, 130, 10, Hex(0x3a4558));
    soundSlider = &track.Object().AddComponent<Engine::UI::Slider>();
    // The zero size is only a placeholder, because Stretch on the next line replaces the pinned
    // layout before the slider receives the placement.
    auto& fill = build.Panel("fill", track.Object(), 0, 0, 0, 0, gold);
    Engine::UI::Placement::Of(fill.Object())->Stretch();
    soundSlider->fill = Engine::UI::Placement::Of(fill.Object());
    soundSlider->SetValueWithoutNotify(0.75f);
    // This text is typed in, not read from the slider, so it has to change together with the 0.75
    // above.
    build.Text(root, 424, 146, 40, 22, "75", 15, Color::White(), HorizontalAlignment::Right);

    // A scrolling grid of skins, its items taken from the pool.
    auto& listBack = build.Panel("skin list", root, 476, 150, 300, 228, card);
    skinList = &listBack.Object().AddComponent<Engine::UI::ScrollView>();
    SceneObject& viewport = scene.CreateObject("viewport", &listBack.Object());
    viewport.AddComponent<Engine::UI::Placement>().Stretch();
    SceneObject& content = scene.CreateObject("s_Layout", &viewport);
    auto& contentArea = content.AddComponent<Engine::UI::Placement>();
    // Both anchors lie on the viewport's top edge, one at each end, and the pivot is the
    // upper-left corner, so the content hangs from the top at the viewport's width. Its height of
    // zero is left for the grid to settle through fitHeight.
    contentArea.anchorLow = {0, 1};
    contentArea.anchorHigh = {1, 1};
    contentArea.pivot = {0, 1};
    contentArea.size = {0, 0};
    auto& grid = content.AddComponent<Engine::UI::GridLayout>();
    // Matches the template's size below. Two cells take 264 of the list's 300 units, and a third
    // would need 396.
    grid.cellSize = {132, 58};
    grid.fitHeight = true;
    content.AddComponent<Brackenfold::UI::EqualPadding>();
    skinList->viewport = Engine::UI::Placement::Of(viewport);
    skinList->content = &contentArea;

    SceneObject& templates = scene.CreateObject("Templates");
    // Switching off the parent keeps the template out of sight without switching off the item
    // itself; the copies go under the content object instead.
    templates.SetActive(false);
    // The name doubles as the key Filler passes to GetPooledObject, so both strings must stay
    // equal.
    SceneObject& item = build.Element("Preview Skin UI_Prefab", templates, 0, 0, 132, 58);
    item.AddComponent<Engine::UI::Image>().SetColor(Color::White());
    auto& itemGradient = item.AddComponent<Brackenfold::Gradient::Gradient>();
    // Only this end of the gradient is fixed in the template; Filler sets color1 on each copy.
    itemGradient.color2 = Hex(0x1f2633);
    itemGradient.angle = 90;
    item.AddComponent<Engine::UI::Button>();
    // The icon must be created before the label, because Filler finds them by position, as
    // Child(0) and Child(1).
    build.Panel("icon", item, 8, 9, 40, 40, Color::White());
    build.Text(item, 56, 0, 72, 58, "", 16, Color::White());

    SceneObject& poolObject = scene.CreateObject("ObjectPooler");
    pool = &poolObject.AddComponent<ObjectPooler>();
    PoolItem poolItem;
    poolItem.gameObjectToPool = item;
    poolItem.customParent = true;
    poolItem.parentTransform = content;
    // Filler asks for eight items and gives none back, so the pool has to supply two beyond these
    // six.
    poolItem.startingPool = 6;
    pool->poolItems.Add(poolItem);

    // The pool makes its copies when the scene starts; the list is filled once it has.
    struct Filler : Engine::ComponentOf<Filler> {
        ObjectPooler* pool = nullptr;
        void OnStart() override {
            const char* names[] = {"Ember",  "Frost", "Verdant", "Dusk",
                                   "Gilded", "Nova",  "Relic",   "Tide"};
            for (int i = 0; i < 8; ++i) {
                SceneObject* copy = pool->GetPooledObject("Preview Skin UI_Prefab");
                // The six colours wrap around for eight names: Relic, at i = 6, shares Ember's
                // colour, and Tide shares Frost's.
                const Color& rarity = rarities[i % 6];
                copy->GetComponent<Brackenfold::Gradient::Gradient>()->color1 = rarity;
                copy->Child(0).GetComponent<Engine::UI::Image>()->SetColor(rarity);
                copy->Child(1).GetComponent<Engine::UI::Label>()->SetText(names[i]);
            }
        }
    };
    // Goes on the pool's own object after the pool, and its pointer is set before the scene
    // starts, since OnStart uses it without a check.
    poolObject.AddComponent<Filler>().pool = pool;
}
