#pragma once

#include "engine/draw/DrawList.h"

#include <cstdint>
#include <vector>

namespace Engine::Draw {

// One draw call of a list on a backend to which every call and texture switch costs (a GPU).
struct DrawRun {
    const Texture* texture = nullptr;
    PixelRect clip;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// A list's commands as fewer draw calls: consecutive commands with one clip join when their
// textures are all one texture that keeps a white square (Texture::KeptWhiteSquare) or none; the
// untextured triangles of a joined run then sample the middle of that square, so the picture is
// the same (the interface's panels and texts, the reel's plain quads and the texts over them).
// Commands with no triangles or an empty clip draw nothing and are left out.
class DrawRuns {
public:
    void Make(const DrawList& list);

    const std::vector<DrawRun>& Runs() const { return runs; }
    // The list's vertices, the untextured ones of joined runs pointing at their white square.
    const std::vector<DrawVertex>& Vertices() const { return vertices; }

private:
    std::vector<DrawRun> runs;
    std::vector<DrawVertex> vertices;
};

} // namespace Engine::Draw
