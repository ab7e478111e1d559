#pragma once

#include "engine/draw/Vertex.h"

#include <cstdint>
#include <vector>

namespace Engine::Draw {

// Triangles over a vertex list, as a graphic builds them.
struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // Four corners in the order lower-left, upper-left, upper-right, lower-right.
    void AddQuad(const Vertex& lowerLeft, const Vertex& upperLeft, const Vertex& upperRight,
                 const Vertex& lowerRight) {
        auto first = static_cast<std::uint32_t>(vertices.size());
        vertices.push_back(lowerLeft);
        vertices.push_back(upperLeft);
        vertices.push_back(upperRight);
        vertices.push_back(lowerRight);
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
};

} // namespace Engine::Draw
