/*
 * Builds interface elements by stacking components on scene objects. Element creates the object
 * and its placement, the panel, picture and text methods add a graphic to that, and the buttons,
 * toggles, sliders and scrolling lists are composed of those pieces. Buttons, toggles and sliders
 * pass through MakeInteractive, which ties them to the graphic that shows their state. Texts given
 * by key are first resolved to a string and then tagged with the key, so that they can follow a
 * change of language. The builder itself keeps just the scene and the font.
 */
#include "game/scene/SceneBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/Placement.h"
#include "engine/ui/TranslatedText.h"
#include "game/scene/ControlFeedback.h"
#include "game/scene/SceneStyle.h"
#include "game/widgets/EqualPadding.h"

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::Draw::HorizontalAlignment;
using Engine::Draw::VerticalAlignment;

struct ButtonLook {
    Color fill;
    Color ink;
};

ButtonLook LookOf(ButtonKind kind) {
    switch (kind) {
    case ButtonKind::Primary:
        return {SceneStyle::gold, SceneStyle::goldInk};
    case ButtonKind::Secondary:
        return {SceneStyle::raised, SceneStyle::text};
    case ButtonKind::Danger:
        return {SceneStyle::danger, SceneStyle::text};
    case ButtonKind::Quiet:
        return {SceneStyle::Hex(0x1A2130), SceneStyle::text};
    }
    // Reached when `kind` holds a value outside the enumerators; it then looks like a secondary
    // button.
    return {SceneStyle::raised, SceneStyle::text};
}

} // namespace

// The scene is held by reference and must outlive the builder, while the font is shared with the
// labels.
SceneBuilder::SceneBuilder(Engine::Scene& scene, std::shared_ptr<Engine::Draw::Font> font)
    : scene(scene), font(std::move(font)) {}

// Adds the Placement that the methods below rely on when they dereference Placement::Of without a
// null check.
SceneObject& SceneBuilder::Element(const std::string& name, SceneObject& parent, const Box& box) {
    SceneObject& object = scene.CreateObject(name, &parent);
    box.ApplyTo(object.AddComponent<Engine::UI::Placement>());
    return object;
}

Engine::UI::RoundedRect& SceneBuilder::Panel(const std::string& name, SceneObject& parent,
                                             const Box& box, const Color& color, float radius) {
    auto& panel = Element(name, parent, box).AddComponent<Engine::UI::RoundedRect>();
    panel.SetColor(color);
    panel.SetRadius(radius);
    return panel;
}

Engine::UI::Image& SceneBuilder::Picture(const std::string& name, SceneObject& parent,
                                         const Box& box, const Color& color) {
    auto& image = Element(name, parent, box).AddComponent<Engine::UI::Image>();
    image.SetColor(color);
    return image;
}

Engine::UI::Label& SceneBuilder::Text(const std::string& name, SceneObject& parent, const Box& box,
                                      const std::string& text, float size, const Color& color,
                                      HorizontalAlignment horizontal, VerticalAlignment vertical) {
    auto& label = Element(name, parent, box).AddComponent<Engine::UI::Label>();
    label.SetFont(font);
    label.SetFontSize(size);
    label.SetText(text);
    label.SetColor(color);
    label.SetAlignment(horizontal, vertical);
    // Labels let the pointer through, so a caption does not take the click meant for the button
    // under it.
    label.catchesPointer = false;
    return label;
}

Engine::UI::Label& SceneBuilder::Text(const std::string& name, SceneObject& parent, const Box& box,
                                      TextKey text, float size, const Color& color,
                                      HorizontalAlignment horizontal, VerticalAlignment vertical) {
    // Said returns a std::string, so this calls the plain overload above and not itself.
    Engine::UI::Label& label =
        Text(name, parent, box, Said(text), size, color, horizontal, vertical);
    // An empty key leaves the label blank and without a TranslatedText, so its text can be set by
    // hand.
    if (!text.Empty()) {
        label.Object().AddComponent<Engine::UI::TranslatedText>().key = text.key;
    }
    return label;
}

std::string SceneBuilder::Said(TextKey key) const {
    return key.Empty() ? std::string() : scene.GetPlatform().texts.Get(key.key);
}

// The control and the target may sit on different objects: a slider's control is on its area while
// the knob is the target. The feedback goes on the target's object, and `caption` may be null for
// controls without a text.
void SceneBuilder::MakeInteractive(Engine::UI::Control& control, Engine::UI::Graphic& target,
                                   Engine::UI::Label* caption, const Color& captionColor,
                                   float ringDistance) {
    control.targetGraphic = &target;
    // The resting colour is a little below white, which leaves room for the hovered one to be
    // brighter. Disabled also lowers the alpha, to 0.45.
    control.colors.normal = {0.93f, 0.93f, 0.93f, 1};
    control.colors.hovered = {1, 1, 1, 1};
    control.colors.pressed = {0.74f, 0.74f, 0.74f, 1};
    control.colors.disabled = {0.55f, 0.55f, 0.6f, 0.45f};
    auto& feedback = target.Object().AddComponent<ControlFeedback>();
    feedback.control = &control;
    feedback.ringColor = SceneStyle::Hex(0xFFE3A3, 0.9f);
    feedback.ringWidth = ringDistance;
    feedback.caption = caption;
    feedback.captionColor = captionColor;
    feedback.disabledCaptionColor = SceneStyle::disabledText;
}

Engine::UI::Button& SceneBuilder::MakeButton(const std::string& name, SceneObject& parent,
                                             const Box& box, const std::string& caption,
                                             ButtonKind kind, std::function<void()> onClick) {
    const ButtonLook look = LookOf(kind);
    Engine::UI::RoundedRect& panel = Panel(name, parent, box, look.fill, SceneStyle::radius);
    auto& button = panel.Object().AddComponent<Engine::UI::Button>();
    // Stays null for a button without a caption, and MakeInteractive is then given no label to
    // grey out.
    Engine::UI::Label* label = nullptr;
    if (!caption.empty()) {
        label = &Text("Caption", panel.Object(), Box::Inset(8, 8, 0, 0), caption,
                      kind == ButtonKind::Primary ? SceneStyle::headingSize : SceneStyle::bodySize,
                      look.ink, HorizontalAlignment::Center);
    }
    MakeInteractive(button, panel, label, look.ink);
    // An empty std::function would throw when called, so it is not added as a handler.
    if (onClick) {
        button.onClick.Add(std::move(onClick));
    }
    return button;
}

Engine::UI::Button& SceneBuilder::MakeButton(const std::string& name, SceneObject& parent,
                                             const Box& box, TextKey caption, ButtonKind kind,
                                             std::function<void()> onClick) {
    Engine::UI::Button& button =
        MakeButton(name, parent, box, Said(caption), kind, std::move(onClick));
    // The plain overload does not return its caption, so the label is looked up among the button's
    // children. With an empty caption there is no label, and no key to attach.
    if (auto* label = button.Object().GetComponentInChildren<Engine::UI::Label>();
        label != nullptr && !caption.Empty()) {
        label->Object().AddComponent<Engine::UI::TranslatedText>().key = caption.key;
    }
    return button;
}

Engine::UI::Toggle& SceneBuilder::MakeToggle(const std::string& name, SceneObject& parent,
                                             const Box& box) {
    Engine::UI::RoundedRect& frame = Panel(name, parent, box, SceneStyle::line, 10);
    auto& toggle = frame.Object().AddComponent<Engine::UI::Toggle>();
    // The three panels are nested by insets: a frame of 40 leaves 34 for the inner box and 24 for
    // the mark. The inner two let the pointer through, so the frame that carries the toggle
    // receives it.
    Engine::UI::RoundedRect& inner =
        Panel("Box", frame.Object(), Box::Inset(3, 3, 3, 3), SceneStyle::surface, 8);
    inner.catchesPointer = false;
    Engine::UI::RoundedRect& mark =
        Panel("Checkmark", inner.Object(), Box::Inset(5, 5, 5, 5), SceneStyle::gold, 6);
    mark.catchesPointer = false;
    toggle.checkmark = &mark;
    MakeInteractive(toggle, frame, nullptr, SceneStyle::text);
    return toggle;
}

Engine::UI::Slider& SceneBuilder::MakeSlider(const std::string& name, SceneObject& parent,
                                             const Box& box) {
    // The whole height takes the pointer; the track is drawn thinner inside it.
    Engine::UI::RoundedRect& area = Panel(name, parent, box, {0, 0, 0, 0}, 0);
    auto& slider = area.Object().AddComponent<Engine::UI::Slider>();
    // Both vertical anchors are at the middle, so the area alone has no height; the insets of -6
    // push each edge outwards and make the track 12 tall, which its radius of 6 rounds off at the
    // ends.
    Engine::UI::RoundedRect& track = Panel(
        "Track", area.Object(), Box::Area({0, 0.5f}, {1, 0.5f}, 0, 0, -6, -6), SceneStyle::line, 6);
    track.catchesPointer = false;
    Engine::UI::RoundedRect& fill = Panel("Fill", track.Object(), Box::Fill(), SceneStyle::gold, 6);
    fill.catchesPointer = false;
    auto& fillPlacement = *Engine::UI::Placement::Of(fill.Object());
    // With the pivot on the left edge, a change of the fill's width leaves that end in place.
    fillPlacement.pivot = {0, 0.5f};
    Engine::UI::RoundedRect& knob =
        Panel("Handle", area.Object(), Box::Pin({0, 0.5f}, {30, 30}), SceneStyle::text, 15);
    knob.catchesPointer = false;
    auto& knobPlacement = *Engine::UI::Placement::Of(knob.Object());
    // The pivot in the middle puts the knob's centre, not its edge, on the point it is placed at.
    knobPlacement.pivot = {0.5f, 0.5f};
    slider.fill = &fillPlacement;
    slider.handle = &knobPlacement;
    slider.minValue = 0;
    slider.maxValue = 1;
    // The knob is the target because the area is transparent and could not show the states. Its
    // ring distance is 2 instead of the default 3.
    MakeInteractive(slider, knob, nullptr, SceneStyle::text, 2);
    return slider;
}

ScrollingGrid SceneBuilder::MakeScrollingGrid(const std::string& scrollName,
                                              const std::string& contentName, SceneObject& parent,
                                              const Box& box, Engine::Vector2 cellSize,
                                              bool equalPadding) {
    // A transparent graphic takes drags and the wheel between the items.
    Engine::UI::RoundedRect& area = Panel(scrollName, parent, box, {0, 0, 0, 0}, 0);
    auto& scroll = area.Object().AddComponent<Engine::UI::ScrollView>();
    SceneObject& viewport = Element("Viewport", area.Object(), Box::Fill());
    Engine::UI::Placement::Of(viewport)->clipChildren = true;
    // The content is a child of the viewport so that it is clipped there. Its height of 0 is a
    // starting value, replaced once the grid fits it to the rows.
    SceneObject& content = Element(contentName, viewport, Box::Top(0));
    auto& contentPlacement = *Engine::UI::Placement::Of(content);
    // The pivot on the top edge makes the content grow downwards, so added rows do not move the
    // first one.
    contentPlacement.pivot = {0, 1};
    auto& grid = content.AddComponent<Engine::UI::GridLayout>();
    grid.cellSize = cellSize;
    grid.fitHeight = true;
    if (equalPadding) {
        content.AddComponent<Brackenfold::UI::EqualPadding>();
    }
    scroll.viewport = Engine::UI::Placement::Of(viewport);
    scroll.content = &contentPlacement;
    scroll.vertical = true;
    scroll.horizontal = false;
    return {&scroll, &content};
}

// Builds the same tree as MakeScrollingGrid, but the content carries a ListLayout. The result is
// still a ScrollingGrid, so callers must not expect a GridLayout on its content.
ScrollingGrid SceneBuilder::MakeScrollingRows(const std::string& scrollName,
                                              const std::string& contentName, SceneObject& parent,
                                              const Box& box) {
    Engine::UI::RoundedRect& area = Panel(scrollName, parent, box, {0, 0, 0, 0}, 0);
    auto& scroll = area.Object().AddComponent<Engine::UI::ScrollView>();
    SceneObject& viewport = Element("Viewport", area.Object(), Box::Fill());
    Engine::UI::Placement::Of(viewport)->clipChildren = true;
    SceneObject& content = Element(contentName, viewport, Box::Top(0));
    auto& placement = *Engine::UI::Placement::Of(content);
    placement.pivot = {0.5f, 1};
    auto& rows = content.AddComponent<Engine::UI::ListLayout>();
    rows.spacing = 6;
    // Replaces the starting height of 0 with that of the stacked items, which gives the view
    // something to scroll.
    rows.fitToContent = true;
    scroll.viewport = Engine::UI::Placement::Of(viewport);
    scroll.content = &placement;
    scroll.vertical = true;
    scroll.horizontal = false;
    return {&scroll, &content};
}
