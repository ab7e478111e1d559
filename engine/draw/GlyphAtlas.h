#pragma once

#include "engine/draw/Texture.h"

#include <cstdint>
#include <memory>

namespace Engine::Draw {

struct GlyphImage;

// Packs glyph bitmaps into one texture, row by row (shelves). When the texture is full it grows
// downwards; past its largest size it starts over empty. Either way the places of glyphs already
// packed change meaning, and the generation moves on.
class GlyphAtlas {
public:
    explicit GlyphAtlas(int width = 1024, int height = 256, int maximumHeight = 4096);

    struct Place {
        int x = 0;
        int y = 0;
    };
    // Where the image went, or false when it had to start over (the caller then forgets every
    // place and packs again).
    bool Pack(const GlyphImage& image, Place& place);
    void Reset();

    const Texture& GetTexture() const { return *texture; }
    std::uint64_t Generation() const { return generation; }

private:
    // Free pixels around every glyph, so that filtering never reaches a neighbour.
    static constexpr int gap = 1;

    std::unique_ptr<Texture> texture;
    int maximumHeight;
    int shelfX = gap;
    int shelfY = gap;
    int shelfHeight = 0;
    std::uint64_t generation = 1;
};

} // namespace Engine::Draw
