#include "engine/draw/DrawBatches.h"

#include <algorithm>

namespace Engine::Draw {

void DrawBatches::Make(const DrawList& list) {
    batches.clear();
    indices.clear();
    open.clear();
    const std::vector<DrawVertex>& vertices = list.Vertices();
    const std::vector<std::int32_t>& listIndices = list.Indices();
    batchOfTriangle.assign(listIndices.size() / 3, -1);
    for (const DrawCommand& command : list.Commands()) {
        const Box clip{static_cast<float>(command.clip.x), static_cast<float>(command.clip.y),
                       static_cast<float>(command.clip.x + command.clip.width),
                       static_cast<float>(command.clip.y + command.clip.height)};
        for (std::uint32_t at = command.firstIndex;
             at + 3 <= command.firstIndex + command.indexCount; at += 3) {
            const DrawVertex* corner[3];
            for (int i = 0; i < 3; ++i) {
                corner[i] = &vertices[static_cast<std::size_t>(listIndices[at + i])];
            }
            if (corner[0]->color.a == 0 && corner[1]->color.a == 0 && corner[2]->color.a == 0) {
                continue;
            }
            Box box{std::max(clip.left, std::min({corner[0]->x, corner[1]->x, corner[2]->x})),
                    std::max(clip.top, std::min({corner[0]->y, corner[1]->y, corner[2]->y})),
                    std::min(clip.right, std::max({corner[0]->x, corner[1]->x, corner[2]->x})),
                    std::min(clip.bottom, std::max({corner[0]->y, corner[1]->y, corner[2]->y}))};
            if (box.left > box.right || box.top > box.bottom) {
                continue;
            }
            // Back through the batches: the last one of this texture and clip takes it, unless
            // one after it overlaps (touching counts, to be safe): then it starts a batch of its
            // own at the end.
            int chosen = -1;
            for (int b = static_cast<int>(open.size()) - 1; b >= 0; --b) {
                Open& batch = open[static_cast<std::size_t>(b)];
                if (batch.texture == command.texture && batch.clip == command.clip) {
                    chosen = b;
                    break;
                }
                if (batch.bounds.left <= box.right && box.left <= batch.bounds.right &&
                    batch.bounds.top <= box.bottom && box.top <= batch.bounds.bottom) {
                    break;
                }
            }
            if (chosen < 0) {
                chosen = static_cast<int>(open.size());
                open.push_back(Open{command.texture, command.clip, box});
            } else {
                Box& bounds = open[static_cast<std::size_t>(chosen)].bounds;
                bounds = {std::min(bounds.left, box.left), std::min(bounds.top, box.top),
                          std::max(bounds.right, box.right), std::max(bounds.bottom, box.bottom)};
            }
            batchOfTriangle[at / 3] = chosen;
        }
    }
    // Each batch's triangles in the list's order, one batch after another.
    for (std::size_t b = 0; b < open.size(); ++b) {
        DrawBatch batch{open[b].texture, open[b].clip, static_cast<std::uint32_t>(indices.size()),
                        0};
        for (std::size_t t = 0; t < batchOfTriangle.size(); ++t) {
            if (batchOfTriangle[t] == static_cast<int>(b)) {
                indices.insert(indices.end(),
                               listIndices.begin() + static_cast<std::ptrdiff_t>(3 * t),
                               listIndices.begin() + static_cast<std::ptrdiff_t>(3 * t + 3));
            }
        }
        batch.indexCount = static_cast<std::uint32_t>(indices.size()) - batch.firstIndex;
        batches.push_back(batch);
    }
}

} // namespace Engine::Draw
