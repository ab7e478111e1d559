#pragma once

#include "engine/core/Color.h"
#include "engine/draw/Color32.h"

#include <cstdint>
#include <vector>

namespace Engine::Draw {

class Texture;

// A vertex in output pixels: x to the right, y down from the top-left corner.
struct DrawVertex {
    float x = 0;
    float y = 0;
    Color32 color;
    float u = 0;
    float v = 0;

    friend bool operator==(const DrawVertex&, const DrawVertex&) = default;
};

// A rectangle in whole output pixels, y down.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A run of triangles that share a texture (nullptr: untextured) and a clip rectangle.
struct DrawCommand {
    const Texture* texture = nullptr;
    PixelRect clip;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;

    friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
};

// One frame's drawing: textured, vertex-coloured triangles with clip rectangles, in order, over a
// cleared background. Backends draw it as it is.
class DrawList {
public:
    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
    // Starts a command unless the last one has the same texture and clip; returns the index of
    // the first vertex that the caller then appends.
    std::uint32_t Begin(const Texture* texture, const PixelRect& clip);
    void AddVertex(const DrawVertex& vertex) { vertices.push_back(vertex); }
    // `index` relative to the vertex returned by Begin.
    void AddIndex(std::uint32_t base, std::uint32_t index) {
        indices.push_back(static_cast<std::int32_t>(base + index));
        ++commands.back().indexCount;
    }

    // Appends another list's triangles, as if they had been added here command by command.
    void Append(const DrawList& other);

    const std::vector<DrawVertex>& Vertices() const { return vertices; }
    const std::vector<std::int32_t>& Indices() const { return indices; }
    const std::vector<DrawCommand>& Commands() const { return commands; }
    // Whether both lists draw the same triangles with the same textures over the same
    // background at the same size (their versions aside). What the textures hold is not looked at.
    bool DrawsTheSameAs(const DrawList& other) const;

    Color background{0, 0, 0, 1};
    int width = 0;
    int height = 0;
    // Moves on whenever the content changes, so a backend may skip an unchanged frame.
    std::uint64_t version = 0;

private:
    std::vector<DrawVertex> vertices;
    std::vector<std::int32_t> indices;
    std::vector<DrawCommand> commands;
};

} // namespace Engine::Draw
