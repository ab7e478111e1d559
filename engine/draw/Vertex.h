#pragma once

#include "engine/core/Vector.h"
#include "engine/draw/Color32.h"

namespace Engine::Draw {

// One vertex of an interface mesh: a position in the graphic's own coordinates (its pivot at the
// origin), a texture coordinate (0 to 1, top-left of the texture at (0, 0)) and a colour.
struct Vertex {
    Vector2 position;
    Vector2 uv;
    Color32 color = Color32::White();

    friend bool operator==(const Vertex&, const Vertex&) = default;
};

} // namespace Engine::Draw
