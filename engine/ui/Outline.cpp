/*
 * Rewrites a graphic's mesh as four shifted, tinted copies followed by the graphic itself, all in
 * one vertex and index list.
 */
#include "engine/ui/Outline.h"

#include "engine/draw/Color32.h"

namespace Engine::UI {

void Outline::ModifyMesh(Draw::VertexList& vertices) {
    if (!IsActiveAndEnabled()) {
        return;
    }
    Draw::Mesh& mesh = vertices.Whole();
    const std::size_t count = mesh.vertices.size();
    const std::size_t indexCount = mesh.indices.size();
    if (count == 0) {
        return;
    }
    const Vector2 offsets[4] = {{distance.x, distance.y},
                                {distance.x, -distance.y},
                                {-distance.x, distance.y},
                                {-distance.x, -distance.y}};
    // Both lists are copied before the mesh is cleared, since every pass below reads the untouched
    // originals.
    std::vector<Draw::Vertex> original = mesh.vertices;
    std::vector<std::uint32_t> originalIndices = mesh.indices;
    mesh.vertices.clear();
    mesh.indices.clear();
    mesh.vertices.reserve(count * 5);
    mesh.indices.reserve(indexCount * 5);
    // The copies come first so that the graphic itself is drawn over them.
    for (int copy = 0; copy < 4; ++copy) {
        // Indices count from the start of the whole list, so each copy adds its own first vertex.
        // A quad's copies start at 0, 4, 8 and 12 and the graphic at 16, giving 20 vertices and 30
        // indices.
        auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        for (const Draw::Vertex& vertex : original) {
            Engine::Color tinted = color;
            if (useGraphicAlpha) {
                // Vertex alpha runs from 0 to 255 and the colour's from 0 to 1: alpha 51 with the
                // default 0.5 gives 0.1.
                tinted.a *= vertex.color.a / 255.0f;
            }
            // Keeping the uv makes each copy sample the same part of the texture, so an outline
            // follows letter shapes.
            mesh.vertices.push_back(Draw::Vertex{
                {vertex.position.x + offsets[copy].x, vertex.position.y + offsets[copy].y},
                vertex.uv,
                Draw::ToColor32(tinted)});
        }
        for (std::uint32_t index : originalIndices) {
            mesh.indices.push_back(base + index);
        }
    }
    auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), original.begin(), original.end());
    for (std::uint32_t index : originalIndices) {
        mesh.indices.push_back(base + index);
    }
}

} // namespace Engine::UI
