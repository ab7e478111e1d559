#pragma once

#include "engine/draw/Rect.h"
#include "engine/draw/RichText.h"
#include "engine/draw/TextAlignment.h"

#include <string_view>
#include <vector>

namespace Engine::Draw {

class Font;

struct TextSettings {
    // Height of the font in canvas units, and output pixels per canvas unit: glyphs are drawn at
    // fontSize × scale pixels so that text stays sharp at any output size.
    float fontSize = 32;
    float scale = 1;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    // Break lines at spaces (or inside a word longer than the width) to stay within the width.
    bool wrap = false;
    float lineSpacing = 1;
};

// A glyph's quad in the rectangle's coordinates (canvas units) and its place in the atlas
// (pixels).
struct PlacedGlyph {
    Rect area;
    int atlasX = 0;
    int atlasY = 0;
    int atlasWidth = 0;
    int atlasHeight = 0;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    int lineCount = 0;
    // The widest line and the block's height, in canvas units.
    float width = 0;
    float height = 0;
    // Wrapping had to break a line inside a word longer than the width.
    bool brokeWord = false;
};

// Lays out marked-up text in a rectangle from the font's glyph metrics: lines broken at '\n'
// (and, when wrapping, at the last space before the width runs out, or inside a word that is
// wider than the whole line), each line aligned on its own, the block aligned
// as a whole; positions snapped to whole output pixels. Characters with no ink (spaces) take their
// advance but get no quad.
void LayOutText(std::string_view text, Font& font, const TextSettings& settings, const Rect& rect,
                TextLayoutResult& result);

} // namespace Engine::Draw
