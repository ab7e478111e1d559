#pragma once

#include "engine/draw/Mesh.h"

#include <stdexcept>
#include <string>

namespace Engine::Draw {

// The mesh under construction as a mesh modifier sees it: the number of vertices, read vertex i,
// write vertex i back. Effects that add geometry (an outline) reach the whole mesh.
class VertexList {
public:
    explicit VertexList(Mesh& mesh) : mesh(&mesh) {}

    int Count() const { return static_cast<int>(mesh->vertices.size()); }
    Vertex Get(int index) const { return mesh->vertices[Checked(index)]; }
    void Set(int index, const Vertex& vertex) { mesh->vertices[Checked(index)] = vertex; }
    Mesh& Whole() { return *mesh; }

private:
    std::size_t Checked(int index) const {
        if (index < 0 || index >= Count()) {
            throw std::out_of_range("vertex " + std::to_string(index) +
                                    " is outside the mesh (0.." + std::to_string(Count() - 1) +
                                    ")");
        }
        return static_cast<std::size_t>(index);
    }

    Mesh* mesh;
};

} // namespace Engine::Draw
