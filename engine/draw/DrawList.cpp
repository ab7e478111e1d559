/*
 * Joins new geometry to the last command when texture and clip match; earlier commands are not
 * considered, because joining them would change the drawing order.
 */
#include "engine/draw/DrawList.h"

namespace Engine::UI {

std::uint32_t DrawList::Begin(const Texture* texture, const PixelRect& clip) {
    if (commands.empty() || commands.back().texture != texture || !(commands.back().clip == clip)) {
        commands.push_back(
            DrawCommand{texture, clip, static_cast<std::uint32_t>(indices.size()), 0});
    }
    return static_cast<std::uint32_t>(vertices.size());
}

} // namespace Engine::UI
