/*
 * Turns codepoints into glyphs on first use and keeps them per face and size, while all faces of a
 * font share one atlas. Get looks in the face's tables and falls to Load, which renders, trims,
 * packs and records the glyph. Because the atlas may start over during any Load, cached glyphs of
 * every face can vanish in the middle of it.
 */
#include "engine/draw/Font.h"

#include <algorithm>

namespace Engine::Draw {

namespace {
std::uint64_t atlasChanges = 0;

// Drops empty rows and columns round the ink, so the atlas holds only what is drawn.
void Trim(GlyphImage& image) {
    // The bounds start inside out, so right is still -1 after the scan when there is no ink.
    int left = image.width;
    int right = -1;
    int top = image.height;
    int bottom = -1;
    for (int row = 0; row < image.height; ++row) {
        for (int column = 0; column < image.width; ++column) {
            if (image.coverage[static_cast<std::size_t>(row * image.width + column)] != 0) {
                left = std::min(left, column);
                right = std::max(right, column);
                top = std::min(top, row);
                bottom = std::max(bottom, row);
            }
        }
    }
    // A blank glyph such as a space keeps its advance and takes no atlas room.
    if (right < 0) {
        image.width = 0;
        image.height = 0;
        image.coverage.clear();
        return;
    }
    int width = right - left + 1;
    int height = bottom - top + 1;
    std::vector<std::uint8_t> kept(static_cast<std::size_t>(width * height));
    for (int row = 0; row < height; ++row) {
        std::copy_n(image.coverage.begin() + (top + row) * image.width + left, width,
                    kept.begin() + row * width);
    }
    // Ink in columns 2 to 5 and rows 1 to 6 leaves 4 by 6 pixels; left grows by 2, while top
    // shrinks by 1 because it is measured upwards from the baseline.
    image.left += left;
    image.top -= top;
    image.width = width;
    image.height = height;
    image.coverage = std::move(kept);
}
} // namespace

std::uint64_t Font::AtlasChanges() {
    return atlasChanges;
}

Font::Font(std::shared_ptr<GlyphRasterizer> rasterizer, std::string name)
    : rasterizer(std::move(rasterizer)), name(std::move(name)) {}

Font::Face& Font::GetFace(FontStyle style, int pixelSize) {
    pixelSize = std::max(1, pixelSize);
    auto key = std::make_pair(static_cast<int>(style), pixelSize);
    auto found = faces.find(key);
    if (found == faces.end()) {
        // Faces live behind pointers, so a returned reference stays valid as more faces are added.
        found = faces.emplace(key, std::unique_ptr<Face>(new Face(*this, style, pixelSize))).first;
    }
    return *found->second;
}

Font::Face::Face(Font& font, FontStyle style, int pixelSize)
    : font(&font), style(style), pixelSize(pixelSize) {
    metrics = font.rasterizer ? font.rasterizer->Metrics(style, pixelSize) : FaceMetrics{};
    // -1 marks a codepoint not loaded yet; others holds those from 128 up.
    ascii.fill(-1);
}

void Font::Face::Forget() {
    ascii.fill(-1);
    others.clear();
    glyphs.clear();
}

// Returns a copy, since a later Load may move or clear the glyph vector.
Glyph Font::Face::Get(char32_t codepoint) {
    if (codepoint < ascii.size()) {
        int index = ascii[codepoint];
        if (index >= 0) {
            return glyphs[static_cast<std::size_t>(index)];
        }
    } else if (auto found = others.find(codepoint); found != others.end()) {
        return glyphs[static_cast<std::size_t>(found->second)];
    }
    return Load(codepoint);
}

const Glyph& Font::Face::Load(char32_t codepoint) {
    GlyphImage image;
    bool rendered =
        font->rasterizer && font->rasterizer->Render(style, pixelSize, codepoint, image);
    if (!rendered && style != FontStyle::Regular) {
        // A script the italic face lacks (Arabic in DejaVu Sans Oblique) is drawn upright from
        // the regular face, which has more; only what neither face has shows as '?'.
        glyphs.push_back(font->GetFace(FontStyle::Regular, pixelSize).Get(codepoint));
    } else if (!rendered && codepoint != U'?') {
        Glyph fallback = Get(U'?');
        glyphs.push_back(fallback);
    } else {
        // A '?' that the regular face lacks also ends up here, which stops the fallback from
        // recursing forever.
        Trim(image);
        Glyph glyph{image.advance, image.left, image.top, image.width, image.height, 0, 0};
        if (image.width > 0 && image.height > 0) {
            GlyphAtlas::Place place;
            std::uint64_t before = font->atlas.Generation();
            if (!font->atlas.Pack(image, place)) {
                // The atlas started over: every face forgets its glyphs, then this one is packed
                // into the empty atlas.
                for (auto& [key, face] : font->faces) {
                    // This clears the current face too, so the new glyph is held in a local and
                    // pushed only afterwards. Italic faces hold copies of regular glyphs, whose
                    // places are just as stale.
                    face->Forget();
                }
                font->atlas.Pack(image, place);
            }
            // Growing and starting over both move the generation; one Load counts once, however
            // many steps it took.
            if (font->atlas.Generation() != before) {
                ++atlasChanges;
            }
            glyph.atlasX = place.x;
            glyph.atlasY = place.y;
        }
        glyphs.push_back(glyph);
    }
    // Taken after the push, because a fallback or a Forget above may have changed the vector's
    // size.
    auto index = static_cast<int>(glyphs.size() - 1);
    if (codepoint < ascii.size()) {
        ascii[codepoint] = index;
    } else {
        others[codepoint] = index;
    }
    return glyphs.back();
}

} // namespace Engine::Draw
