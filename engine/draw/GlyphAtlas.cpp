/*
 * Fills the texture left to right along a shelf and opens the next shelf below the tallest glyph
 * of the current one. Height doubles on demand up to the maximum, after which everything is wiped.
 * The generation tells holders of places when to look them up again.
 */
#include "engine/draw/GlyphAtlas.h"

#include "engine/draw/GlyphRasterizer.h"

#include <algorithm>
#include <cstring>

namespace Engine::Draw {

// A new texture is transparent already: the atlas starts as Reset leaves it.
GlyphAtlas::GlyphAtlas(int width, int height, int maximumHeight)
    : texture(std::make_unique<Texture>(width, height, "glyph atlas")),
      maximumHeight(std::max(height, maximumHeight)) {}

void GlyphAtlas::Reset() {
    shelfX = gap;
    shelfY = gap;
    shelfHeight = 0;
    std::vector<std::uint8_t>& pixels = texture->MutablePixels();
    std::memset(pixels.data(), 0, pixels.size());
    texture->Touch();
    ++generation;
}

bool GlyphAtlas::Pack(const GlyphImage& image, Place& place) {
    const int width = texture->Width();
    if (image.width + 2 * gap > width) {
        place = {0, 0};
        return true; // too wide to ever fit: drawn as nothing
    }
    // In a texture 1024 wide, a glyph 10 wide still fits at x 1013, but at 1014 it wraps to a new
    // shelf.
    if (shelfX + image.width + gap > width) {
        shelfY += shelfHeight + gap;
        shelfX = gap;
        shelfHeight = 0;
    }
    // Loops because one doubling may not make enough room for a tall glyph. With the default
    // sizes, 256 can double four times to 4096 before the atlas starts over.
    while (shelfY + image.height + gap > texture->Height()) {
        if (texture->Height() * 2 > maximumHeight) {
            // Nothing has been packed when this returns false; place is left untouched.
            Reset();
            return false;
        }
        texture->GrowHeight(texture->Height() * 2);
        ++generation;
    }
    place = {shelfX, shelfY};
    auto& pixels = texture->MutablePixels();
    for (int row = 0; row < image.height; ++row) {
        for (int column = 0; column < image.width; ++column) {
            std::size_t at =
                (static_cast<std::size_t>(place.y + row) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(place.x + column)) *
                4;
            pixels[at] = 255;
            pixels[at + 1] = 255;
            pixels[at + 2] = 255;
            pixels[at + 3] = image.coverage[static_cast<std::size_t>(row * image.width + column)];
        }
    }
    // The glyph went into free space: what was drawn from the atlas looks the same.
    texture->TouchUnsampledRows(place.y, place.y + image.height);
    shelfX += image.width + gap;
    shelfHeight = std::max(shelfHeight, image.height);
    return true;
}

} // namespace Engine::Draw
