/*
 * Builds the mesh of a rectangle that shows a sprite or plain colour. The setters ignore a value
 * that changes nothing and otherwise mark the graphic dirty, and the next rebuild calls
 * BuildMesh(). That draws one stretched quad, or hands over to BuildSliced() when a border has a
 * width, where corners keep their size and the parts between them stretch.
 */
#include "engine/ui/Image.h"

#include "engine/draw/Texture.h"
#include "engine/draw/TextureLibrary.h"
#include "engine/platform/Platform.h"

#include <algorithm>

namespace Engine::UI {

void Image::SetSprite(SpriteRef value) {
    if (sprite == value) {
        return;
    }
    sprite = std::move(value);
    SetDirty();
}

void Image::SetBorder(const SliceBorder& value) {
    if (border == value) {
        return;
    }
    border = value;
    SetDirty();
}

void Image::SetFillCenter(bool value) {
    if (fillCenter == value) {
        return;
    }
    fillCenter = value;
    SetDirty();
}

const Draw::Texture* Image::MainTexture() const {
    return GetPlatform().textures.Get(sprite.get());
}

void Image::BuildMesh(Draw::Mesh& target, const Draw::Rect& rect, const MeshContext&) {
    if (!border.IsEmpty()) {
        BuildSliced(target, rect, MainTexture());
        return;
    }
    Draw::Color32 color = VertexColor();
    // The second texture coordinate is 1 along the bottom edge and 0 along the top, so the sprite
    // stands upright.
    target.AddQuad(Draw::Vertex{{rect.x, rect.y}, {0, 1}, color},
                   Draw::Vertex{{rect.x, rect.YMax()}, {0, 0}, color},
                   Draw::Vertex{{rect.XMax(), rect.YMax()}, {1, 0}, color},
                   Draw::Vertex{{rect.XMax(), rect.y}, {1, 1}, color});
}

void Image::BuildSliced(Draw::Mesh& target, const Draw::Rect& rect, const Draw::Texture* texture) {
    // Borders in canvas units, shrunk together when the rectangle is smaller than both.
    float left = border.left;
    float right = border.right;
    float bottom = border.bottom;
    float top = border.top;
    // A width of 30 with borders of 20 and 40 gives a factor of 0.5, so they become 10 and 20 and
    // meet without overlapping. The second test keeps a zero sum out of the division.
    if (left + right > rect.width && left + right > 0) {
        float factor = rect.width / (left + right);
        left *= factor;
        right *= factor;
    }
    if (bottom + top > rect.height && bottom + top > 0) {
        float factor = rect.height / (bottom + top);
        bottom *= factor;
        top *= factor;
    }
    const float xs[4] = {rect.x, rect.x + left, rect.XMax() - right, rect.XMax()};
    const float ys[4] = {rect.y, rect.y + bottom, rect.YMax() - top, rect.YMax()};
    // Without the texture's size (no image loader) the borders take the share they are drawn at.
    const float textureWidth = texture != nullptr && texture->Width() > 0
                                   ? static_cast<float>(texture->Width())
                                   : std::max(rect.width, 1.0f);
    const float textureHeight = texture != nullptr && texture->Height() > 0
                                    ? static_cast<float>(texture->Height())
                                    : std::max(rect.height, 1.0f);
    // The full borders are used here, not the shrunk ones, so a squeezed corner still shows its
    // whole part of the texture: a left border of 16 in a texture 64 wide ends at 0.25.
    const float us[4] = {0, border.left / textureWidth, 1 - border.right / textureWidth, 1};
    // Texture rows run down, interface y runs up.
    const float vs[4] = {1, 1 - border.bottom / textureHeight, border.top / textureHeight, 0};
    const Draw::Color32 color = VertexColor();
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            target.vertices.push_back(
                Draw::Vertex{{xs[column], ys[row]}, {us[column], vs[row]}, color});
        }
    }
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Only the triangles are left out; the sixteen vertices stay, so the index arithmetic
            // below holds.
            if (row == 1 && column == 1 && !fillCenter) {
                continue;
            }
            // Row 1, column 1 has the corners 5, 6, 9 and 10 and gives the triangles 5, 9, 10 and
            // 5, 10, 6.
            auto lowerLeft = static_cast<std::uint32_t>(row * 4 + column);
            std::uint32_t lowerRight = lowerLeft + 1;
            std::uint32_t upperLeft = lowerLeft + 4;
            std::uint32_t upperRight = upperLeft + 1;
            target.indices.insert(target.indices.end(), {lowerLeft, upperLeft, upperRight,
                                                         lowerLeft, upperRight, lowerRight});
        }
    }
}

} // namespace Engine::UI
