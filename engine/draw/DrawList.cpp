#include "engine/draw/DrawList.h"

namespace Engine::Draw {

std::uint32_t DrawList::Begin(const Texture* texture, const PixelRect& clip) {
    if (commands.empty() || commands.back().texture != texture || !(commands.back().clip == clip)) {
        commands.push_back(
            DrawCommand{texture, clip, static_cast<std::uint32_t>(indices.size()), 0});
    }
    return static_cast<std::uint32_t>(vertices.size());
}

void DrawList::Append(const DrawList& other) {
    const auto base = static_cast<std::int32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (const DrawCommand& command : other.commands) {
        Begin(command.texture, command.clip);
        const auto first = other.indices.begin() + command.firstIndex;
        for (auto index = first; index != first + command.indexCount; ++index) {
            indices.push_back(*index + base);
        }
        commands.back().indexCount += command.indexCount;
    }
}

bool DrawList::DrawsTheSameAs(const DrawList& other) const {
    return width == other.width && height == other.height && background == other.background &&
           commands == other.commands && indices == other.indices && vertices == other.vertices;
}

} // namespace Engine::Draw
