/*
 * Builds a frame's triangles in three parallel arrays, where commands index into the index array
 * and indices into the vertex array, so every join has to shift both kinds of offset.
 */
#include "engine/draw/DrawList.h"

#include <algorithm>

namespace Engine::Draw {

// Compares with the last command only, so textures A, B, A give three commands and the drawing
// order holds. The result is the base that AddIndex adds to its relative indices.
std::uint32_t DrawList::Begin(const Texture* texture, const PixelRect& clip) {
    if (commands.empty() || commands.back().texture != texture || !(commands.back().clip == clip)) {
        commands.push_back(
            DrawCommand{texture, clip, static_cast<std::uint32_t>(indices.size()), 0});
    }
    return static_cast<std::uint32_t>(vertices.size());
}

void DrawList::Append(const DrawList& other) {
    // Both offsets are taken before the arrays grow: with 4 vertices already here, the other
    // list's index 2 becomes 6.
    const auto base = static_cast<std::int32_t>(vertices.size());
    const auto at = static_cast<std::uint32_t>(indices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    indices.resize(indices.size() + other.indices.size());
    std::transform(other.indices.begin(), other.indices.end(), indices.begin() + at,
                   [base](std::int32_t index) { return index + base; });
    for (const DrawCommand& command : other.commands) {
        // The first may go on with the last command here, as Begin would have it.
        if (!commands.empty() && commands.back().texture == command.texture &&
            commands.back().clip == command.clip &&
            commands.back().firstIndex + commands.back().indexCount == at + command.firstIndex) {
            commands.back().indexCount += command.indexCount;
        } else {
            commands.push_back(DrawCommand{command.texture, command.clip, at + command.firstIndex,
                                           command.indexCount});
        }
    }
}

bool DrawList::DrawsTheSameAs(const DrawList& other) const {
    // Textures compare by pointer; the cheap fields come first, so a difference there spares the
    // walk through the arrays.
    return width == other.width && height == other.height && background == other.background &&
           commands == other.commands && indices == other.indices && vertices == other.vertices;
}

} // namespace Engine::Draw
