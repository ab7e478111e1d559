#pragma once

#include "engine/draw/Font.h"
#include "engine/draw/GlyphRasterizer.h"

#include <memory>
#include <utility>
#include <vector>

namespace EngineTest {

// Glyphs as solid boxes with simple metrics at pixel size P: ascent 3P/4, descent P/4, line
// skip P; every glyph advances P/2 and fills P/2 - 1 by 3P/4 pixels from the baseline up; a
// space has no ink. Italic boxes are drawn at half coverage so that tests can tell the faces
// apart. U+0001 is a codepoint the faces lack, U+0002 one only the regular face has (as DejaVu
// Sans has Arabic and its oblique face has not). Every request is recorded.
class BoxGlyphs : public Engine::Draw::GlyphRasterizer {
public:
    Engine::Draw::FaceMetrics Metrics(Engine::Draw::FontStyle, int size) override {
        return {size * 3 / 4, size / 4, size};
    }
    bool Render(Engine::Draw::FontStyle style, int size, char32_t codepoint,
                Engine::Draw::GlyphImage& image) override {
        rendered.emplace_back(style, codepoint);
        if (codepoint == 1 || (codepoint == 2 && style == Engine::Draw::FontStyle::Italic)) {
            return false;
        }
        image = {};
        image.advance = size / 2;
        if (codepoint == U' ') {
            return true;
        }
        image.left = 0;
        image.top = size * 3 / 4;
        image.width = size / 2 - 1;
        image.height = size * 3 / 4;
        image.coverage.assign(static_cast<std::size_t>(image.width * image.height),
                              style == Engine::Draw::FontStyle::Italic ? 128 : 255);
        return true;
    }

    std::vector<std::pair<Engine::Draw::FontStyle, char32_t>> rendered;
};

inline std::shared_ptr<Engine::Draw::Font>
MakeBoxFont(std::shared_ptr<BoxGlyphs> glyphs = nullptr) {
    if (!glyphs) {
        glyphs = std::make_shared<BoxGlyphs>();
    }
    return std::make_shared<Engine::Draw::Font>(std::move(glyphs), "boxes");
}

} // namespace EngineTest
