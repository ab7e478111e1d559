/*
 * Walks a list's commands once and greedily stretches each run until a command differs in clip,
 * draws nothing or needs a second texture. Runs refer to ranges of the list's own index array,
 * which stays as it is; only a copy of the vertices is changed. A backend therefore draws Runs()
 * with Vertices() from here and the indices of the same list.
 */
#include "engine/draw/DrawRuns.h"

#include "engine/draw/Texture.h"

namespace Engine::Draw {

namespace {
bool Drawn(const DrawCommand& command) {
    return command.indexCount > 0 && command.clip.width > 0 && command.clip.height > 0;
}
bool Whitened(const Texture* texture) {
    return texture != nullptr && texture->KeptWhiteSquare().has_value();
}
} // namespace

void DrawRuns::Make(const DrawList& list) {
    runs.clear();
    vertices = list.Vertices();
    const std::vector<DrawCommand>& commands = list.Commands();
    const std::vector<std::int32_t>& indices = list.Indices();
    for (std::size_t first = 0; first < commands.size();) {
        const DrawCommand& start = commands[first];
        if (!Drawn(start)) {
            ++first;
            continue;
        }
        // The run's one texture so far; it stays null until a textured command joins.
        const Texture* shared = start.texture;
        bool untextured = start.texture == nullptr;
        std::size_t end = first + 1;
        for (; end < commands.size(); ++end) {
            const DrawCommand& next = commands[end];
            // A run is one unbroken index range, so a skipped command in the middle would be drawn
            // with it; the run ends here and the outer loop steps over that command.
            if (!Drawn(next) || !(next.clip == start.clip)) {
                break;
            }
            // Plain triangles join a run of the white-squared texture or of none; that texture
            // joins a run of plain triangles.
            if (next.texture == nullptr && (shared == nullptr || Whitened(shared))) {
                untextured = true;
            } else if (next.texture == shared || (shared == nullptr && Whitened(next.texture))) {
                shared = next.texture;
            } else {
                break;
            }
        }
        // Both conditions hold only if the texture passed Whitened when the two kinds met, so the
        // square is there to dereference. A square at x 10 with side 4 in a texture 1024 wide
        // gives u = 12 / 1024.
        if (untextured && shared != nullptr) {
            const Texture::WhiteSquare& square = *shared->KeptWhiteSquare();
            const float u = (static_cast<float>(square.x) + static_cast<float>(square.side) / 2) /
                            static_cast<float>(shared->Width());
            const float v = (static_cast<float>(square.y) + static_cast<float>(square.side) / 2) /
                            static_cast<float>(shared->Height());
            for (std::size_t c = first; c < end; ++c) {
                if (commands[c].texture != nullptr) {
                    continue;
                }
                for (std::uint32_t i = 0; i < commands[c].indexCount; ++i) {
                    DrawVertex& vertex =
                        vertices[static_cast<std::size_t>(indices[commands[c].firstIndex + i])];
                    vertex.u = u;
                    vertex.v = v;
                }
            }
        }
        const DrawCommand& last = commands[end - 1];
        // Counts from the first command's start to the last one's end: 6 indices at 0 and 12 at 6
        // make one run of 18.
        runs.push_back(DrawRun{shared, start.clip, start.firstIndex,
                               last.firstIndex + last.indexCount - start.firstIndex});
        first = end;
    }
}

} // namespace Engine::Draw
