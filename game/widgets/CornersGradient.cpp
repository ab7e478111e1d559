/*
 * Multiplies each vertex colour by a bilinear mix of four corner colours. The graphic's rectangle
 * gives a matrix that turns a vertex position into a place, and Bilerp turns that place into a
 * tint. The mesh stays as it is while the component is inactive.
 */
#include "game/widgets/CornersGradient.h"

#include "engine/draw/Color32.h"
#include "game/widgets/GradientUtils.h"

namespace Brackenfold::Gradient {

void CornersGradient::ModifyMesh(Engine::Draw::VertexList& vertices) {
    if (!IsActiveAndEnabled()) {
        return;
    }
    const Engine::Draw::Rect rect = GraphicRect();
    if (rect.width == 0 || rect.height == 0) {
        return; // no gradient coordinates on a flat rectangle
    }
    // Direction (1, 0) means no rotation: in a rectangle from x = 0 to 200, x = 50 gives 0.25.
    const GradientUtils::Matrix2x3 matrix = GradientUtils::LocalPositionMatrix(rect, {1, 0});
    const int count = vertices.Count();
    for (int i = 0; i < count; ++i) {
        Engine::Draw::Vertex vertex = vertices.Get(i);
        const Engine::Vector2 place = matrix * vertex.position;
        const Engine::Color tint = GradientUtils::Bilerp(bottomLeftColor, bottomRightColor,
                                                         topLeftColor, topRightColor, place);
        vertex.color = Engine::Draw::ToColor32(
            Engine::Draw::Multiply(Engine::Draw::ToColor(vertex.color), tint));
        vertices.Set(i, vertex);
    }
}

} // namespace Brackenfold::Gradient
