/*
 * Turns marked-up text into placed glyph quads. The text is parsed into characters, each gets its
 * glyph at the same index, the advances divide the characters into lines, and each line is then
 * aligned and its inked glyphs placed. The work is done in output pixels: the rectangle is
 * multiplied by the scale on the way in, and the results are divided by it on the way out. The
 * caller's result is emptied first, so it can be reused from call to call.
 */
#include "engine/draw/TextLayout.h"

#include "engine/draw/Font.h"

#include <algorithm>
#include <cmath>

namespace Engine::Draw {

namespace {
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0; // one past the last character
};

bool IsSpace(char32_t codepoint) {
    return codepoint == U' ' || codepoint == U'\t';
}

// Scratch space kept between calls: text is laid out often and mostly at the same lengths.
struct Scratch {
    std::vector<StyledChar> chars;
    std::vector<Glyph> glyphs;
    std::vector<Line> lines;
};
// One instance serves every call, so two threads must not lay out text at the same time.
Scratch& SharedScratch() {
    static Scratch scratch;
    return scratch;
}
} // namespace

void LayOutText(std::string_view text, Font& font, const TextSettings& settings, const Rect& rect,
                TextLayoutResult& result) {
    result.glyphs.clear();
    result.lineCount = 0;
    result.width = 0;
    result.height = 0;
    result.brokeWord = false;
    // A scale of zero or less counts as 1, which also keeps the divisions by it below defined.
    const float scale = settings.scale > 0 ? settings.scale : 1;
    // Font size 32 at scale 1.5 asks for a 48-pixel face; a tiny size still asks for 1 pixel.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(settings.fontSize * scale)));
    Font::Face& regular = font.GetFace(FontStyle::Regular, pixelSize);
    Font::Face& italic = font.GetFace(FontStyle::Italic, pixelSize);

    Scratch& scratch = SharedScratch();
    ParseRichText(text, scratch.chars);
    const auto& chars = scratch.chars;
    auto& glyphs = scratch.glyphs;
    glyphs.resize(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) {
        // A line break gets an empty glyph, so that glyphs and characters keep matching indexes
        // without asking the font for '\n'.
        glyphs[i] =
            chars[i].codepoint == U'\n'
                ? Glyph{}
                : (chars[i].style == FontStyle::Italic ? italic : regular).Get(chars[i].codepoint);
    }

    // Lines, in whole pixels.
    auto& lines = scratch.lines;
    lines.clear();
    const float maxWidth = rect.width * scale;
    std::size_t lineStart = 0;
    int penX = 0;
    std::size_t lastSpace = 0;
    bool hasSpace = false;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        char32_t codepoint = chars[i].codepoint;
        if (codepoint == U'\n') {
            lines.push_back({lineStart, i});
            lineStart = i + 1;
            penX = 0;
            hasSpace = false;
            continue;
        }
        int advance = glyphs[i].advance;
        // A space never starts a new line, so it may hang past the width. Requiring i > lineStart
        // leaves at least one character on a line, even when its glyph alone is too wide.
        if (settings.wrap && !IsSpace(codepoint) && i > lineStart &&
            static_cast<float>(penX + advance) > maxWidth) {
            if (hasSpace && lastSpace >= lineStart) {
                // The space broken at belongs to neither line. With advances of 10 and a width of
                // 60, "abc defgh" overflows at 'f': the first line is characters 0 to 2, the next
                // starts at 'd', and the pen is recounted to 20 before 'f' is added.
                lines.push_back({lineStart, lastSpace});
                lineStart = lastSpace + 1;
            } else {
                lines.push_back({lineStart, i});
                lineStart = i;
                result.brokeWord = true;
            }
            penX = 0;
            for (std::size_t j = lineStart; j < i; ++j) {
                penX += glyphs[j].advance;
            }
            hasSpace = false;
        }
        if (IsSpace(codepoint)) {
            lastSpace = i;
            hasSpace = true;
        }
        penX += advance;
    }
    // The last line is added even when empty, so empty text counts as one line and a final '\n'
    // adds another.
    lines.push_back({lineStart, chars.size()});

    // Line spacing follows the regular face, even where a line is all italic.
    const FaceMetrics& metrics = regular.Metrics();
    const float lineHeight = static_cast<float>(metrics.lineSkip) * settings.lineSpacing;
    // Ascent 20, descent 5, line skip 30 and spacing 1 give three lines a height of 25 + 2 x 30 =
    // 85.
    const float blockHeight = static_cast<float>(metrics.ascent + metrics.descent) +
                              static_cast<float>(lines.size() - 1) * lineHeight;
    const float top = rect.YMax() * scale;
    const float bottom = rect.y * scale;
    // Text taller than the rectangle is not cut: it runs out below when at the top, above when at
    // the bottom, and on both sides when in the middle.
    float blockTop = top;
    if (settings.vertical == VerticalAlignment::Middle) {
        blockTop = (top + bottom) * 0.5f + blockHeight * 0.5f;
    } else if (settings.vertical == VerticalAlignment::Bottom) {
        blockTop = bottom + blockHeight;
    }
    int widest = 0;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        // The width that shows: trailing spaces do not count for alignment.
        int width = 0;
        int pen = 0;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            pen += glyphs[i].advance;
            if (!IsSpace(chars[i].codepoint)) {
                width = pen;
            }
        }
        widest = std::max(widest, width);
        float lineLeft = rect.x * scale;
        if (settings.horizontal == HorizontalAlignment::Center) {
            lineLeft =
                (rect.x * scale + rect.XMax() * scale) * 0.5f - static_cast<float>(width) * 0.5f;
        } else if (settings.horizontal == HorizontalAlignment::Right) {
            lineLeft = rect.XMax() * scale - static_cast<float>(width);
        }
        lineLeft = std::round(lineLeft);
        // Each baseline is rounded from the exact block top, so rounding errors do not add up: a
        // line height of 10.4 can give offsets of 10, 21 and 31.
        float baseline = std::round(blockTop - static_cast<float>(metrics.ascent) -
                                    static_cast<float>(l) * lineHeight);
        pen = 0;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Glyph& glyph = glyphs[i];
            if (glyph.width > 0 && glyph.height > 0) {
                float left = lineLeft + static_cast<float>(pen + glyph.left);
                float glyphTop = baseline + static_cast<float>(glyph.top);
                // A rectangle starts at its lower edge: with the baseline at 100, a glyph of top
                // 12 and height 15 spans 97 to 112. Only this area is scaled back; the atlas place
                // stays in pixels.
                result.glyphs.push_back(PlacedGlyph{
                    Rect{left / scale, (glyphTop - static_cast<float>(glyph.height)) / scale,
                         static_cast<float>(glyph.width) / scale,
                         static_cast<float>(glyph.height) / scale},
                    glyph.atlasX, glyph.atlasY, glyph.width, glyph.height});
            }
            pen += glyph.advance;
        }
    }
    result.lineCount = static_cast<int>(lines.size());
    result.width = static_cast<float>(widest) / scale;
    result.height = blockHeight / scale;
}

} // namespace Engine::Draw
