#pragma once

#include "engine/draw/GlyphAtlas.h"
#include "engine/draw/GlyphRasterizer.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine::Draw {

// A glyph ready for layout: its metrics in pixels and its place in the font's atlas.
struct Glyph {
    int advance = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int atlasX = 0;
    int atlasY = 0;
};

// A typeface with a regular and an italic face, drawn on demand at any pixel size into one glyph
// atlas. Laying out text needs only the metrics; the atlas texture is what text meshes sample.
class Font {
public:
    explicit Font(std::shared_ptr<GlyphRasterizer> rasterizer, std::string name = {});
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The glyphs of one face at one size.
    class Face {
    public:
        const FaceMetrics& Metrics() const { return metrics; }
        // A codepoint the face lacks shows as the regular face's glyph (an italic face), else as
        // its '?' (or as nothing when that is missing too).
        Glyph Get(char32_t codepoint);

    private:
        friend class Font;
        Face(Font& font, FontStyle style, int pixelSize);
        const Glyph& Load(char32_t codepoint);
        void Forget();

        Font* font;
        FontStyle style;
        int pixelSize;
        FaceMetrics metrics;
        std::array<int, 128> ascii;
        std::unordered_map<char32_t, int> others;
        std::vector<Glyph> glyphs;
    };

    Face& GetFace(FontStyle style, int pixelSize);
    const std::string& Name() const { return name; }
    const Texture& AtlasTexture() const { return atlas.GetTexture(); }
    // Moves on whenever glyphs already packed change place.
    std::uint64_t AtlasGeneration() const { return atlas.Generation(); }
    // How often any font's glyphs changed place, process-wide.
    static std::uint64_t AtlasChanges();

private:
    std::shared_ptr<GlyphRasterizer> rasterizer;
    std::string name;
    GlyphAtlas atlas;
    std::map<std::pair<int, int>, std::unique_ptr<Face>> faces;
};

} // namespace Engine::Draw
