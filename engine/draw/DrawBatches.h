#pragma once

#include "engine/draw/DrawList.h"

#include <cstdint>
#include <vector>

namespace Engine::Draw {

// One draw call: triangles of one texture (or none) and one clip.
struct DrawBatch {
    const Texture* texture = nullptr;
    PixelRect clip;
    // The triangles, in Indices() of the batches.
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// A list's triangles in as few draw calls as its picture allows, for a backend to which every
// call and every switch of texture costs (a GPU): a triangle joins the last batch of its texture
// and clip unless a batch after that one overlaps it, so whatever overlaps is still drawn in the
// list's order and the picture is the same. The interface's panels join their panels, its texts
// their texts, and the cards' plain parts theirs. Triangles that show nothing are left out: every
// corner transparent, outside their clip, or covered whole by an opaque plain rectangle drawn
// after them (the reel's covers over the navigation bar).
class DrawBatches {
public:
    void Make(const DrawList& list);

    const std::vector<DrawBatch>& Batches() const { return batches; }
    // The list's indices, batch after batch; they point into the list's vertices.
    const std::vector<std::int32_t>& Indices() const { return indices; }

private:
    struct Box {
        float left = 0;
        float top = 0;
        float right = 0;
        float bottom = 0;
    };
    // A rectangle's two triangles, or a triangle alone.
    struct Piece {
        int command = -1;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        // Where it draws, within its clip, in output pixels.
        Box box;
        // Whether anything of it shows.
        bool drawn = false;
        // An opaque plain upright rectangle: it hides what lies under it.
        bool occludes = false;
        int batch = -1;
    };
    struct Open {
        const Texture* texture = nullptr;
        PixelRect clip;
        // Everything the batch draws lies inside.
        Box bounds;
        std::uint32_t indexCount = 0;
    };

    static bool Overlap(const Box& a, const Box& b);
    // Whether an opaque rectangle over `occluder` hides every pixel of `box`.
    static bool Covers(const Box& occluder, const Box& box, const Box& output);

    std::vector<DrawBatch> batches;
    std::vector<std::int32_t> indices;
    std::vector<Piece> pieces;
    std::vector<Open> open;
    std::vector<Box> occluders;
};

} // namespace Engine::Draw
