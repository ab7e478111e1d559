#pragma once

#include "engine/core/Color.h"
#include "engine/core/Scene.h"
#include "engine/draw/Font.h"
#include "engine/draw/TextAlignment.h"
#include "engine/text/Texts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RoundedRect.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/scene/Box.h"

#include <functional>
#include <memory>
#include <string>

// The looks a button can take.
enum class ButtonKind {
    // Gold with dark ink: the one main action of a screen.
    Primary,
    // A raised surface with light ink.
    Secondary,
    // Red: an action that removes something.
    Danger,
    // Flat on its background until the pointer comes: back arrows, tabs and navigation.
    Quiet,
};

// A list that scrolls: the scroll view, the viewport that clips it and the content that holds
// the items (a grid whose height follows its rows).
struct ScrollingGrid {
    Engine::UI::ScrollView* scrollView = nullptr;
    Engine::SceneObject* content = nullptr;
};

using Engine::Text::TextKey;

// Makes the interface elements of the scene in its one visual style. A text given as a TextKey is
// the catalogs' text of that key, shown in the platform's language and changed with it; a plain
// string (a number, a mark, a name from the catalog) is shown as it is.
class SceneBuilder {
public:
    SceneBuilder(Engine::Scene& scene, std::shared_ptr<Engine::Draw::Font> font);

    Engine::Scene& GetScene() const { return scene; }
    const std::shared_ptr<Engine::Draw::Font>& GetFont() const { return font; }

    // An element with a rectangle and nothing drawn.
    Engine::SceneObject& Element(const std::string& name, Engine::SceneObject& parent,
                                 const Box& box);
    Engine::UI::RoundedRect& Panel(const std::string& name, Engine::SceneObject& parent,
                                   const Box& box, const Engine::Color& color, float radius);
    Engine::UI::Image& Picture(const std::string& name, Engine::SceneObject& parent, const Box& box,
                               const Engine::Color& color);
    Engine::UI::Label&
    Text(const std::string& name, Engine::SceneObject& parent, const Box& box,
         const std::string& text, float size, const Engine::Color& color,
         Engine::Draw::HorizontalAlignment horizontal = Engine::Draw::HorizontalAlignment::Left,
         Engine::Draw::VerticalAlignment vertical = Engine::Draw::VerticalAlignment::Middle);
    Engine::UI::Label&
    Text(const std::string& name, Engine::SceneObject& parent, const Box& box, TextKey text,
         float size, const Engine::Color& color,
         Engine::Draw::HorizontalAlignment horizontal = Engine::Draw::HorizontalAlignment::Left,
         Engine::Draw::VerticalAlignment vertical = Engine::Draw::VerticalAlignment::Middle);
    // A button with a caption centred on it; `onClick` (when given) is its handler.
    Engine::UI::Button& MakeButton(const std::string& name, Engine::SceneObject& parent,
                                   const Box& box, const std::string& caption, ButtonKind kind,
                                   std::function<void()> onClick = {});
    Engine::UI::Button& MakeButton(const std::string& name, Engine::SceneObject& parent,
                                   const Box& box, TextKey caption, ButtonKind kind,
                                   std::function<void()> onClick = {});
    // The text of a key in the language shown now.
    std::string Said(TextKey key) const;
    // Gives an existing element the pointer states, the focus ring and the greyed caption.
    void MakeInteractive(Engine::UI::Control& control, Engine::UI::Graphic& target,
                         Engine::UI::Label* caption, const Engine::Color& captionColor,
                         float ringDistance = 3);
    // A square box that fills with gold while on.
    Engine::UI::Toggle& MakeToggle(const std::string& name, Engine::SceneObject& parent,
                                   const Box& box);
    // A track from 0 to 1 with a gold fill and a round handle.
    Engine::UI::Slider& MakeSlider(const std::string& name, Engine::SceneObject& parent,
                                   const Box& box);
    // Without `equalPadding` the cells keep the grid's own padding and spacing, for a grid in a
    // panel narrower than the screen.
    ScrollingGrid MakeScrollingGrid(const std::string& scrollName, const std::string& contentName,
                                    Engine::SceneObject& parent, const Box& box,
                                    Engine::Vector2 cellSize, bool equalPadding = true);
    // The same with rows: the content stacks its items, each as wide as the list, 6 apart.
    ScrollingGrid MakeScrollingRows(const std::string& scrollName, const std::string& contentName,
                                    Engine::SceneObject& parent, const Box& box);

private:
    Engine::Scene& scene;
    std::shared_ptr<Engine::Draw::Font> font;
};
