/*
 * Multiplies each vertex colour by a mix of two colours, chosen by where the vertex lies along an
 * angled axis. The angle becomes a direction, then a matrix, whose y result selects color2 at 0
 * and color1 at 1. The mesh stays as it is while the component is inactive.
 */
#include "game/widgets/Gradient.h"

#include "engine/draw/Color32.h"
#include "game/widgets/GradientUtils.h"

#include <algorithm>

namespace Brackenfold::Gradient {

void Gradient::ModifyMesh(Engine::Draw::VertexList& vertices) {
    if (!IsActiveAndEnabled()) {
        return;
    }
    const Engine::Draw::Rect rect = GraphicRect();
    if (rect.width == 0 || rect.height == 0) {
        return; // no gradient coordinates on a flat rectangle
    }
    Engine::Vector2 dir = GradientUtils::RotationDir(angle);
    if (!ignoreRatio) {
        dir = GradientUtils::CompensateAspectRatio(rect, dir);
    }
    const GradientUtils::Matrix2x3 matrix = GradientUtils::LocalPositionMatrix(rect, dir);
    const int count = vertices.Count();
    for (int i = 0; i < count; ++i) {
        Engine::Draw::Vertex vertex = vertices.Get(i);
        const float t = (matrix * vertex.position).y;
        // Slanted directions carry corners outside 0 to 1: at 45 degrees on a square the top-right
        // one gets about 1.21 and is held at color1.
        const float s = std::clamp(t, 0.0f, 1.0f);
        const Engine::Color tint{
            color2.r + (color1.r - color2.r) * s, color2.g + (color1.g - color2.g) * s,
            color2.b + (color1.b - color2.b) * s, color2.a + (color1.a - color2.a) * s};
        vertex.color = Engine::Draw::ToColor32(
            Engine::Draw::Multiply(Engine::Draw::ToColor(vertex.color), tint));
        vertices.Set(i, vertex);
    }
}

} // namespace Brackenfold::Gradient
