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
// their texts, and the cards' plain parts theirs. Triangles that draw nothing (every corner
// transparent, or outside their clip) are left out.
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
    struct Open {
        const Texture* texture = nullptr;
        PixelRect clip;
        // Everything the batch draws lies inside.
        Box bounds;
    };

    std::vector<DrawBatch> batches;
    std::vector<std::int32_t> indices;
    std::vector<Open> open;
    // The batch each of the list's triangles went to, or -1.
    std::vector<int> batchOfTriangle;
};

} // namespace Engine::Draw
