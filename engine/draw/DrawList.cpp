#include "engine/draw/DrawList.h"

namespace Engine::Draw {

std::uint32_t DrawList::Begin(const Texture* texture, const PixelRect& clip) {
    if (commands.empty() || commands.back().texture != texture || !(commands.back().clip == clip)) {
        commands.push_back(
            DrawCommand{texture, clip, static_cast<std::uint32_t>(indices.size()), 0});
    }
    return static_cast<std::uint32_t>(vertices.size());
}

bool DrawList::DrawsTheSameAs(const DrawList& other) const {
    return width == other.width && height == other.height && background == other.background &&
           commands == other.commands && indices == other.indices && vertices == other.vertices;
}

} // namespace Engine::Draw
