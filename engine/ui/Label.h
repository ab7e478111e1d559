#pragma once

#include "engine/draw/TextAlignment.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <string>

namespace Engine::UI {

class Font;

// A text label: marked-up text ("<i>" for italics) in a font, size, colour and alignment, with
// or without wrapping. Setting a property to the value it has changes nothing; any other change
// rebuilds the text before the next draw.
class Label : public ComponentOf<Label, Graphic> {
public:
    const std::string& Text() const { return text; }
    void SetText(std::string value);

    const std::shared_ptr<Font>& GetFont() const { return font; }
    void SetFont(std::shared_ptr<Font> value);
    // Height of the font in canvas units.
    float FontSize() const { return fontSize; }
    void SetFontSize(float value);
    HorizontalAlignment Horizontal() const { return horizontal; }
    VerticalAlignment Vertical() const { return vertical; }
    void SetAlignment(HorizontalAlignment newHorizontal, VerticalAlignment newVertical);
    bool Wraps() const { return wrap; }
    void SetWrap(bool value);
    // Above 0: a text too wide for the rectangle (too tall, once wrapped) is drawn smaller, down
    // to this size, so that a long name keeps to its place. 0 (the default) keeps the size.
    float SmallestFontSize() const { return smallestFontSize; }
    void SetSmallestFontSize(float value);

    // From the last build: the number of lines and the size of the text block, in canvas units.
    int LineCount() const { return lineCount; }
    Vector2 TextSize() const { return textSize; }

    const Texture* MainTexture() const override;
    bool TextureMoved() const override;

protected:
    void BuildMesh(Mesh& target, const Rect& rect, const MeshContext& context) override;

private:
    std::string text;
    std::shared_ptr<Font> font;
    float fontSize = 32;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    bool wrap = false;
    float smallestFontSize = 0;
    int lineCount = 0;
    Vector2 textSize;
    std::uint64_t builtGeneration = 0;
};

} // namespace Engine::UI
