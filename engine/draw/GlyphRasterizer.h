#pragma once

#include <cstdint>
#include <vector>

namespace Engine::Draw {

enum class FontStyle { Regular, Italic };

// Line metrics of one face at one pixel size.
struct FaceMetrics {
    // Pixels above the baseline and (positive) below it; lineSkip is the distance of baselines.
    int ascent = 0;
    int descent = 0;
    int lineSkip = 0;
};

// One glyph drawn into 8-bit coverage, rows top first.
struct GlyphImage {
    int advance = 0;
    // From the pen position to the bitmap's left column, and from the baseline up to its top row.
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

// Draws the glyphs of a font's two faces (regular and italic); the backend's font library
// implements it, tests use simple boxes.
class GlyphRasterizer {
public:
    virtual ~GlyphRasterizer() = default;
    virtual FaceMetrics Metrics(FontStyle style, int pixelSize) = 0;
    // False when the face has no glyph for the codepoint.
    virtual bool Render(FontStyle style, int pixelSize, char32_t codepoint, GlyphImage& image) = 0;
};

} // namespace Engine::Draw
