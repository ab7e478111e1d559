/*
 * Builds the test advertisements out of interface elements and keeps their texts, countdown and
 * progress up to date. The constructor makes one canvas with a full-screen overlay and a banner
 * strip, both inactive; later calls fill them in and switch them on or off. Weak references lead
 * to the parts that change, and each is tested before use. The view decides nothing about a show:
 * its owner passes in the elapsed time and whether closing is allowed, and the close button calls
 * the function given to the constructor. ShowAd should be followed by UpdateAd, which writes the
 * countdown, the hint and the close caption.
 */
#include "engine/ads/TestAdView.h"

#include "engine/core/Color.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RoundedRect.h"
#include "engine/ui/TranslatedText.h"

#include <algorithm>
#include <cmath>

namespace Engine::Ads {

namespace {

using Draw::HorizontalAlignment;
using Draw::VerticalAlignment;

// The network's own look, apart from the game's: ink on a deep violet, a bright violet accent.
constexpr unsigned backdropColor = 0x0A0913;
constexpr unsigned stageColor = 0x1D1642;
constexpr unsigned accentColor = 0x7C5CFF;
constexpr unsigned inkColor = 0xFFFFFF;
constexpr unsigned softInkColor = 0xC3BCE6;
constexpr unsigned faintInkColor = 0x8D86B3;
// For the progress bar of a rewarded video watched to its end.
constexpr unsigned earnedColor = 0x2FD08A;

// The canvas of the advertisements draws after every canvas of the game.
constexpr int canvasOrder = 1000;
// The standard full banner and half banner.
constexpr Vector2 fullBanner{468, 60};
// Half the width at the same height, so the texts and the badge keep their vertical places when
// FitBanner changes between the two.
constexpr Vector2 halfBanner{234, 60};

// Takes the bytes from the top down as red, green and blue: 0x7C5CFF gives 124/255, 92/255 and
// 255/255, about 0.49, 0.36 and 1.
Color Rgb(unsigned rgb, float alpha = 1) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
            alpha};
}

// Where an element sits in its parent: anchors, pivot, size and offset, as a Placement holds them.
struct Area {
    // Anchors and pivot are fractions, with y pointing up. The size is added to the span between
    // the anchors: where both are equal it is the element's own size, and where they span the
    // parent a negative value leaves a margin.
    Vector2 low{0.5f, 0.5f};
    Vector2 high{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 size{100, 100};
    Vector2 offset;

    // A fixed size at a point of the parent, its own point there.
    static Area Pin(Vector2 anchor, Vector2 size, Vector2 offset = {}) {
        // The anchor serves as the pivot too, so {1, 0.5} with offset {-40, 0} puts the element's
        // right edge 40 inside the parent's right edge.
        return {anchor, anchor, anchor, size, offset};
    }
    // The parent less a margin on each side.
    static Area Inset(float left, float right, float top, float bottom) {
        // Because the pivot is the centre, unequal margins need an offset. Margins of 104 at the
        // top and 132 at the bottom take 236 off the height and move the centre up by 14: on a
        // height of 720 the element is 484 high and spans 132 to 616.
        return {{0, 0},
                {1, 1},
                {0.5f, 0.5f},
                {-(left + right), -(top + bottom)},
                {(left - right) / 2, (bottom - top) / 2}};
    }
    // A band across the top (bottom) of the parent.
    static Area Top(float height) { return {{0, 1}, {1, 1}, {0.5f, 1}, {0, height}, {}}; }
    static Area Bottom(float height) { return {{0, 0}, {1, 0}, {0.5f, 0}, {0, height}, {}}; }
};

// The object carries only its placement; callers add the graphic, or use it as an invisible area
// for a label.
SceneObject& Element(const std::string& name, SceneObject& parent, const Area& area) {
    SceneObject& object = parent.GetScene().CreateObject(name, &parent);
    auto& placement = object.AddComponent<UI::Placement>();
    placement.anchorLow = area.low;
    placement.anchorHigh = area.high;
    placement.pivot = area.pivot;
    placement.size = area.size;
    object.SetLocalPosition({area.offset.x, area.offset.y, 0});
    return object;
}

UI::RoundedRect& Shape(const std::string& name, SceneObject& parent, const Area& area,
                       const Color& color, float radius) {
    auto& shape = Element(name, parent, area).AddComponent<UI::RoundedRect>();
    shape.SetColor(color);
    shape.SetRadius(radius);
    return shape;
}

// Fractions of the screen with y pointing up, so the top positions have y 1.
Vector2 AnchorOf(BannerPosition position) {
    switch (position) {
    case BannerPosition::TopLeft:
        return {0, 1};
    case BannerPosition::TopCenter:
        return {0.5f, 1};
    case BannerPosition::TopRight:
        return {1, 1};
    case BannerPosition::BottomLeft:
        return {0, 0};
    case BannerPosition::BottomCenter:
        return {0.5f, 0};
    case BannerPosition::BottomRight:
        return {1, 0};
    case BannerPosition::Center:
        return {0.5f, 0.5f};
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; it is
    // treated as the top left.
    return {0, 1};
}

// Whole seconds, counting down: 4.2 seconds left show as 5.
std::uint64_t WholeSeconds(double left) {
    // Clamped first, because converting a negative double to an unsigned type is undefined.
    return static_cast<std::uint64_t>(std::ceil(std::max(left, 0.0)));
}

} // namespace

// The label fills its parent, so the parent's area decides where the text stands. The sign of
// `alignment` chooses left (negative), centre (0) or right (positive).
UI::Label& TestAdView::Text(const std::string& name, SceneObject& parent, const std::string& text,
                            float size, unsigned rgb, int alignment) {
    SceneObject& object = parent.GetScene().CreateObject(name, &parent);
    object.AddComponent<UI::Placement>().Stretch();
    auto& label = object.AddComponent<UI::Label>();
    label.SetFont(font);
    label.SetFontSize(size);
    label.SetText(text);
    label.SetColor(Rgb(rgb));
    label.SetAlignment(alignment < 0   ? HorizontalAlignment::Left
                       : alignment > 0 ? HorizontalAlignment::Right
                                       : HorizontalAlignment::Center,
                       VerticalAlignment::Middle);
    // A press on the text must reach the graphic behind it, as with the sign on the close button.
    label.catchesPointer = false;
    // Remembered so that SetFont can reach labels made before the font was set or changed.
    labels.emplace_back(label);
    return label;
}

// For fixed sentences: the key stays on the object in a TranslatedText. Labels that contain a
// placement or a number are made by Text instead, and this class writes them itself.
UI::Label& TestAdView::Said(const std::string& name, SceneObject& parent, const std::string& key,
                            float size, unsigned rgb, int alignment) {
    UI::Label& label = Text(name, parent, texts.Get(key), size, rgb, alignment);
    label.Object().AddComponent<UI::TranslatedText>().key = key;
    return label;
}

// The typeface must be in `font` before the first label is made, since Text reads it from there.
TestAdView::TestAdView(Scene& scene, std::shared_ptr<Draw::Font> typeface,
                       std::function<void()> close)
    : texts(scene.GetPlatform().texts), font(std::move(typeface)) {
    SceneObject& root = scene.CreateObject("TestAds");
    root.AddComponent<UI::Placement>().Stretch();
    auto& canvas = root.AddComponent<UI::Canvas>();
    canvas.referenceSize = {1280, 720};
    canvas.scaling = UI::CanvasScaling::Blend;
    canvas.heightWeight = 0.5f;
    canvas.order = canvasOrder;

    // The full-screen advertisement: it takes every press, so the game underneath gets none.
    auto& backdrop =
        Element("TestAdOverlay", root, Area::Inset(0, 0, 0, 0)).AddComponent<UI::Image>();
    backdrop.SetColor(Rgb(backdropColor));
    SceneObject& ad = backdrop.Object();
    // The reference ShowAd and HideAd use to switch the whole advertisement; the header, the stage
    // and the footer are children of this object.
    overlay = ad;

    SceneObject& header = Element("TestAdHeader", ad, Area::Top(104));
    // A radius of half the height makes a pill; the other buttons and the badge of the banner
    // follow the same rule, and on a square element it gives a circle.
    UI::RoundedRect& badge = Shape("TestAdBadge", header, Area::Pin({0, 0.5f}, {128, 40}, {40, 0}),
                                   Rgb(accentColor), 20);
    badge.catchesPointer = false;
    Said("TestAdBadgeText", badge.Object(), "ads.badge", 19, inkColor, 0);
    // The line starts at 188, which is 20 after the badge (40 + 128), and is 300 narrower than the
    // header. That ends it 112 before the right edge, 12 short of the close button. Its pivot is
    // at the bottom and the pivot of the placement line below is at the top, so the two meet
    // around the header's middle.
    SceneObject& kindArea =
        Element("TestAdKind", header, {{0, 0.5f}, {1, 0.5f}, {0, 0}, {-300, 26}, {188, 1}});
    kindText = Text("TestAdKindText", kindArea, "", 19, inkColor, -1);
    SceneObject& placementArea =
        Element("TestAdPlacement", header, {{0, 0.5f}, {1, 0.5f}, {0, 1}, {-300, 22}, {188, -1}});
    placementText = Text("TestAdPlacementText", placementArea, "", 15, faintInkColor, -1);

    // Unlike the decorations, this shape keeps catching the pointer, because the button on it
    // needs the press.
    UI::RoundedRect& closeShape = Shape(
        "TestAdClose", header, Area::Pin({1, 0.5f}, {60, 60}, {-40, 0}), Rgb(inkColor, 0.16f), 30);
    auto& button = closeShape.Object().AddComponent<UI::Button>();
    button.targetGraphic = &closeShape;
    button.colors.disabled = {0.7f, 0.7f, 0.75f, 0.55f};
    button.onClick.Add(std::move(close));
    closeButton = button;
    closeText = Text("TestAdCloseText", closeShape.Object(), "\u2715", 26, inkColor, 0);

    // The advertisement itself: a stand-in for the network's creative.
    UI::RoundedRect& stage =
        Shape("TestAdStage", ad, Area::Inset(40, 40, 104, 132), Rgb(stageColor), 28);
    stage.catchesPointer = false;
    UI::RoundedRect& art =
        Shape("TestAdArt", stage.Object(), Area::Pin({0.5f, 0.5f}, {132, 132}, {0, 118}),
              Rgb(accentColor, 0.28f), 66);
    art.catchesPointer = false;
    Text("TestAdArtGlyph", art.Object(), "\u25b6", 56, softInkColor, 0);
    SceneObject& heading = Element("TestAdHeading", stage.Object(),
                                   {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-64, 56}, {}});
    Said("TestAdHeadingText", heading, "ads.heading", 42, inkColor, 0);
    SceneObject& message = Element("TestAdMessage", stage.Object(),
                                   {{0.14f, 0.5f}, {0.86f, 0.5f}, {0.5f, 1}, {0, 110}, {0, -44}});
    UI::Label& messageText = Said("TestAdMessageText", message, "ads.message", 22, softInkColor, 0);
    messageText.SetAlignment(HorizontalAlignment::Center, VerticalAlignment::Top);
    messageText.SetWrap(true);
    UI::RoundedRect& action =
        Shape("TestAdAction", stage.Object(), Area::Pin({0.5f, 0.5f}, {220, 54}, {0, -172}),
              Rgb(accentColor), 27);
    action.catchesPointer = false;
    Said("TestAdActionText", action.Object(), "ads.learn_more", 21, inkColor, 0);

    SceneObject& footer = Element("TestAdFooter", ad, Area::Bottom(132));
    // Covers the left 60 percent of the footer and the hint the right 60 percent. The areas
    // overlap in the middle, but the texts are aligned to opposite sides.
    SceneObject& countdownArea =
        Element("TestAdCountdown", footer, {{0, 1}, {0.6f, 1}, {0, 1}, {-40, 40}, {40, -26}});
    countdown = Text("TestAdCountdownText", countdownArea, "", 23, inkColor, -1);
    SceneObject& hintArea =
        Element("TestAdHint", footer, {{0.4f, 1}, {1, 1}, {1, 1}, {-40, 40}, {-40, -26}});
    hint = Text("TestAdHintText", hintArea, "", 19, faintInkColor, 1);
    UI::RoundedRect& track =
        Shape("TestAdProgress", footer, {{0, 0}, {1, 0}, {0.5f, 0}, {-80, 10}, {0, 44}},
              Rgb(inkColor, 0.12f), 5);
    track.catchesPointer = false;
    // Both anchors start at the left edge and the size is 0, so the bar has no width until
    // UpdateAd moves the right anchor.
    UI::RoundedRect& fill = Shape("TestAdProgressFill", track.Object(),
                                  {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {}}, Rgb(accentColor), 5);
    fill.catchesPointer = false;
    // Two references to the same bar: the placement for its width, the graphic for its colour.
    progressFill = fill.Object().GetComponent<UI::Placement>();
    progressFillGraphic = fill;
    ad.SetActive(false);

    // The banner: a strip with the same mark, at its screen position.
    UI::RoundedRect& strip =
        Shape("TestBanner", root, Area::Pin({0.5f, 1}, fullBanner), Rgb(stageColor), 10);
    UI::RoundedRect& bannerBadge =
        Shape("TestBannerBadge", strip.Object(), Area::Pin({0, 0.5f}, {66, 24}, {9, 0}),
              Rgb(accentColor), 12);
    bannerBadge.catchesPointer = false;
    Said("TestBannerBadgeText", bannerBadge.Object(), "ads.badge", 13, inkColor, 0);
    // Title and placement share the strip's upper and lower halves. Both start at 86, which is 11
    // after the badge (9 + 66), and end 10 before the right edge.
    SceneObject& title = Element("TestBannerTitle", strip.Object(),
                                 {{0, 0.5f}, {1, 1}, {0, 0.5f}, {-96, 0}, {86, -2}});
    Said("TestBannerTitleText", title, "ads.banner", 17, inkColor, -1);
    SceneObject& detail = Element("TestBannerPlacement", strip.Object(),
                                  {{0, 0}, {1, 0.5f}, {0, 0.5f}, {-96, 0}, {86, 3}});
    bannerPlacement = Text("TestBannerPlacementText", detail, "", 13, faintInkColor, -1);
    UI::RoundedRect& bannerButton =
        Shape("TestBannerAction", strip.Object(), Area::Pin({1, 0.5f}, {112, 34}, {-13, 0}),
              Rgb(accentColor, 0.3f), 17);
    bannerButton.catchesPointer = false;
    Said("TestBannerActionText", bannerButton.Object(), "ads.learn_more", 14, inkColor, 0);
    // Kept apart from the strip because FitBanner hides it on a narrow screen.
    bannerAction = bannerButton.Object();
    banner = strip.Object();
    bannerCanvas = canvas;
    // Under the full-screen advertisement, as the network draws it.
    strip.Object().SetSiblingIndex(0);
    strip.Object().SetActive(false);
}

void TestAdView::FitBanner() {
    SceneObject* strip = banner.Get();
    UI::Canvas* canvas = bannerCanvas.Get();
    if (strip == nullptr || canvas == nullptr) {
        return;
    }
    // A full banner where the screen is wide, a half banner on a narrow one.
    const Vector2 screen = canvas->Size();
    // A square screen counts as wide. So 1280x720 gets the 468 strip and 720x1280 the 234 one.
    const bool wide = screen.x >= screen.y;
    auto* placement = strip->GetComponent<UI::Placement>();
    placement->Pin(AnchorOf(bannerPosition), wide ? fullBanner : halfBanner);
    strip->SetLocalPosition({});
    if (SceneObject* shown = bannerAction.Get()) {
        // On the half banner the button would start at 109 (234 - 13 - 112) and cover most of the
        // texts, which start at 86.
        shown->SetActive(wide);
    }
}

void TestAdView::SetFont(const std::shared_ptr<Draw::Font>& value) {
    font = value;
    // Labels whose objects are gone are passed over; the new font is stored first, so labels made
    // later get it too.
    for (const WeakRef<UI::Label>& label : labels) {
        if (UI::Label* each = label.Get()) {
            each->SetFont(font);
        }
    }
}

// Keeps the arguments, because WriteAdTexts and UpdateAd run again later without them. The texts
// are written before the overlay appears, so the previous placement is not seen.
void TestAdView::ShowAd(const std::string& placementId, PlacementKind shownKind,
                        double shownDuration, bool testMode) {
    kind = shownKind;
    duration = shownDuration;
    adPlacement = placementId;
    adTestMode = testMode;
    WriteAdTexts();
    if (SceneObject* shown = overlay.Get()) {
        shown->SetActive(true);
    }
}

void TestAdView::WriteAdTexts() {
    // Notes which state of the texts was used, so that FollowLanguage can tell when they have to
    // be written again.
    writtenGeneration = texts.Generation();
    if (UI::Label* text = kindText.Get()) {
        text->SetText(texts.Get(kind == PlacementKind::Rewarded ? "ads.kind.rewarded"
                                                                : "ads.kind.interstitial"));
    }
    if (UI::Label* text = placementText.Get()) {
        text->SetText(texts.Format(adTestMode ? "ads.placement.test" : "ads.placement",
                                   {{"placement", adPlacement}}));
    }
}

void TestAdView::WriteBannerText() {
    writtenGeneration = texts.Generation();
    if (UI::Label* text = bannerPlacement.Get()) {
        // Outside test mode the identifier stands alone, with nothing to translate.
        text->SetText(bannerTestMode
                          ? texts.Format("ads.banner.test", {{"placement", bannerPlacementId}})
                          : bannerPlacementId);
    }
}

// Cheap enough for each frame: it compares one number and writes only on a difference. The
// countdown, hint and close caption need no such test, as UpdateAd looks them up each time.
void TestAdView::FollowLanguage() {
    if (writtenGeneration != texts.Generation()) {
        WriteAdTexts();
        WriteBannerText();
    }
}

void TestAdView::UpdateAd(double seconds, bool canClose) {
    const double left = duration - seconds;
    // Becomes true at the same moment as the owner's test for an interstitial, elapsed time at
    // least the duration, so the caption and the button change together.
    const bool ended = left <= 0;
    std::string countdownText;
    std::string hintText;
    std::string closeCaption = "\u2715";
    if (kind == PlacementKind::Rewarded) {
        countdownText = ended ? texts.Get("ads.reward_earned")
                              : texts.Count("ads.reward_in", WholeSeconds(left),
                                            std::to_string(WholeSeconds(left)));
        hintText = texts.Get(ended ? "ads.hint.collect" : "ads.hint.skip");
    } else {
        // With a duration of 5 and 0.8 seconds gone, 4.2 are left, and both the countdown and the
        // close button show 5. At 5.0 the button gets its cross back. A rewarded video keeps the
        // cross throughout, because it can be closed early.
        countdownText = ended ? texts.Get("ads.close_now")
                              : texts.Count("ads.close_in", WholeSeconds(left),
                                            std::to_string(WholeSeconds(left)));
        if (!ended) {
            closeCaption = std::to_string(WholeSeconds(left));
        }
    }
    if (UI::Label* text = countdown.Get()) {
        text->SetText(countdownText);
    }
    if (UI::Label* text = hint.Get()) {
        text->SetText(hintText);
    }
    if (UI::Label* text = closeText.Get()) {
        text->SetText(closeCaption);
    }
    if (UI::Button* button = closeButton.Get()) {
        button->SetInteractable(canClose);
    }
    // The share of the time that has passed: 2 of 5 seconds gives 0.4. A duration of 0 would
    // divide by zero, so it counts as complete.
    const float done =
        duration > 0 ? static_cast<float>(std::clamp(seconds / duration, 0.0, 1.0)) : 1.0f;
    if (UI::Placement* fill = progressFill.Get()) {
        // The anchor is a fraction of the track, so 0.4 fills 40 percent of it at whatever width
        // the screen gives.
        fill->anchorHigh = {done, 1};
    }
    if (UI::Graphic* fill = progressFillGraphic.Get()) {
        // Set on each update, not just at the end, because the same bar serves the next
        // advertisement and must lose the colour of an earned reward.
        fill->SetColor(Rgb(kind == PlacementKind::Rewarded && ended ? earnedColor : accentColor));
    }
}

// Only switches the overlay off; its objects stay and are filled again by the next ShowAd.
void TestAdView::HideAd() {
    if (SceneObject* shown = overlay.Get()) {
        shown->SetActive(false);
    }
}

// Also serves to move or replace a banner already on screen. Text, size and position are set
// before the strip is switched on, so it does not appear with old ones.
void TestAdView::ShowBanner(const std::string& placementId, BannerPosition position,
                            bool testMode) {
    bannerPosition = position;
    bannerPlacementId = placementId;
    bannerTestMode = testMode;
    WriteBannerText();
    FitBanner();
    if (SceneObject* strip = banner.Get()) {
        strip->SetActive(true);
    }
}

void TestAdView::HideBanner() {
    if (SceneObject* strip = banner.Get()) {
        strip->SetActive(false);
    }
}

} // namespace Engine::Ads
