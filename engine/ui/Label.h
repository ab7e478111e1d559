#pragma once

#include "engine/core/WeakRef.h"
#include "engine/draw/TextAlignment.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Engine::Draw {
class Font;
}

namespace Engine::UI {

// A text label: marked-up text ("<i>" for italics) in a font, size, colour and alignment, with
// or without wrapping. Text that would run past the label's rectangle is drawn smaller until it
// fits: a line no wider than the rectangle, and when wrapping, a block no taller, broken only
// between words; never below `minimumScale` of the size (it then runs past, and Overflows says
// so). Setting a property to the value it has changes nothing; any other change rebuilds the text
// before the next draw.
class Label : public ComponentOf<Label, Graphic> {
public:
    const std::string& Text() const { return text; }
    void SetText(std::string value);

    const std::shared_ptr<Draw::Font>& GetFont() const { return font; }
    void SetFont(std::shared_ptr<Draw::Font> value);
    // Height of the font in canvas units.
    float FontSize() const { return fontSize; }
    void SetFontSize(float value);
    Draw::HorizontalAlignment Horizontal() const { return horizontal; }
    Draw::VerticalAlignment Vertical() const { return vertical; }
    void SetAlignment(Draw::HorizontalAlignment newHorizontal, Draw::VerticalAlignment newVertical);
    bool Wraps() const { return wrap; }
    void SetWrap(bool value);
    // Above 0: the smallest size a text too long for the rectangle is drawn at (a long name keeps
    // to its place), instead of minimumScale of the size.
    float SmallestFontSize() const { return smallestFontSize; }
    void SetSmallestFontSize(float value);

    // The smallest share of the font size a text is shrunk to.
    static constexpr float minimumScale = 0.5f;

    // From the last build: the number of lines and the size of the text block, in canvas units,
    // the size the text was drawn at, whether a word was broken, and whether the text still runs
    // past the rectangle at the smallest size.
    int LineCount() const { return lineCount; }
    Vector2 TextSize() const { return textSize; }
    float ShownFontSize() const { return shownSize; }
    bool BrokeWord() const { return brokeWord; }
    bool Overflows() const { return overflows; }

    // Draws the glyphs the text needs at its size into the font's atlas now, shown or not, so
    // that the frame that first shows it does not (a text shrunk to fit still draws its smaller
    // glyphs then).
    void PrepareGlyphs();

    const Draw::Texture* MainTexture() const override;
    bool TextureMoved() const override;

protected:
    void BuildMesh(Draw::Mesh& target, const Draw::Rect& rect, const MeshContext& context) override;

private:
    std::string text;
    std::shared_ptr<Draw::Font> font;
    float fontSize = 32;
    Draw::HorizontalAlignment horizontal = Draw::HorizontalAlignment::Left;
    Draw::VerticalAlignment vertical = Draw::VerticalAlignment::Top;
    bool wrap = false;
    float smallestFontSize = 0;
    int lineCount = 0;
    Vector2 textSize;
    float shownSize = 0;
    bool brokeWord = false;
    bool overflows = false;
    std::uint64_t builtGeneration = 0;
};

// Every label under `root` (itself included), active or not, depth first.
void CollectLabels(const SceneObject& root, std::vector<WeakRef<Label>>& labels);

} // namespace Engine::UI
