/*
 * Builds a rounded rectangle as a triangle fan: one centre vertex, then a rim of four quarter
 * circles. The straight sides need no vertices of their own, as they are the gaps between one
 * corner's last point and the next corner's first.
 */
#include "engine/ui/RoundedRect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine::UI {

void RoundedRect::SetRadius(float value) {
    if (radius == value) {
        return;
    }
    radius = value;
    SetDirty();
}

void RoundedRect::BuildMesh(Draw::Mesh& target, const Draw::Rect& rect,
                            const MeshContext& context) {
    const Draw::Color32 color = VertexColor();
    // A radius of 12 in a 100 by 20 rectangle becomes 10, so opposite corners meet without
    // crossing.
    const float r = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) / 2);
    // With no radius or no area the fan would gain nothing, so a plain quad is enough.
    if (r <= 0 || rect.width <= 0 || rect.height <= 0) {
        target.AddQuad(Draw::Vertex{{rect.x, rect.y}, {}, color},
                       Draw::Vertex{{rect.x, rect.YMax()}, {}, color},
                       Draw::Vertex{{rect.XMax(), rect.YMax()}, {}, color},
                       Draw::Vertex{{rect.XMax(), rect.y}, {}, color});
        return;
    }
    // Enough segments that a corner looks round at the output's scale.
    const int segments = std::clamp(static_cast<int>(r * context.scale / 2.5f), 3, 16);
    const float centreX = rect.x + rect.width / 2;
    const float centreY = rect.y + rect.height / 2;
    // Indices are offset by this, so vertices already in the mesh stay valid.
    const auto first = static_cast<std::uint32_t>(target.vertices.size());
    target.vertices.push_back(Draw::Vertex{{centreX, centreY}, {}, color});
    // Corners counter-clockwise from the upper right, each a quarter circle.
    const float cornerX[4] = {rect.XMax() - r, rect.x + r, rect.x + r, rect.XMax() - r};
    const float cornerY[4] = {rect.YMax() - r, rect.YMax() - r, rect.y + r, rect.y + r};
    constexpr float quarter = 1.5707963f;
    for (int corner = 0; corner < 4; ++corner) {
        // Both ends are included, so a corner has segments + 1 points: 4 segments make a rim of
        // 20.
        for (int step = 0; step <= segments; ++step) {
            const float angle = quarter * (static_cast<float>(corner) +
                                           static_cast<float>(step) / static_cast<float>(segments));
            target.vertices.push_back(Draw::Vertex{
                {cornerX[corner] + r * std::cos(angle), cornerY[corner] + r * std::sin(angle)},
                {},
                color});
        }
    }
    const auto rim = static_cast<std::uint32_t>(target.vertices.size()) - first - 1;
    for (std::uint32_t i = 0; i < rim; ++i) {
        // The remainder closes the fan: with a rim of 20, the last triangle joins points 20 and 1.
        target.indices.insert(target.indices.end(),
                              {first, first + 1 + i, first + 1 + (i + 1) % rim});
    }
}

} // namespace Engine::UI
