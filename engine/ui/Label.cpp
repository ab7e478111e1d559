#include "engine/ui/Label.h"

#include "engine/draw/Font.h"
#include "engine/draw/TextLayout.h"

#include <algorithm>

namespace Engine::UI {

void Label::SetText(std::string value) {
    if (text == value) {
        return;
    }
    text = std::move(value);
    SetDirty();
}

void Label::SetFont(std::shared_ptr<Font> value) {
    if (font == value) {
        return;
    }
    font = std::move(value);
    SetDirty();
}

void Label::SetFontSize(float value) {
    if (fontSize == value) {
        return;
    }
    fontSize = value;
    SetDirty();
}

void Label::SetAlignment(HorizontalAlignment newHorizontal, VerticalAlignment newVertical) {
    if (horizontal == newHorizontal && vertical == newVertical) {
        return;
    }
    horizontal = newHorizontal;
    vertical = newVertical;
    SetDirty();
}

void Label::SetWrap(bool value) {
    if (wrap == value) {
        return;
    }
    wrap = value;
    SetDirty();
}

void Label::SetSmallestFontSize(float value) {
    if (smallestFontSize == value) {
        return;
    }
    smallestFontSize = value;
    SetDirty();
}

const Texture* Label::MainTexture() const {
    return font ? &font->AtlasTexture() : nullptr;
}

bool Label::TextureMoved() const {
    return font && font->AtlasGeneration() != builtGeneration;
}

void Label::BuildMesh(Mesh& target, const Rect& rect, const MeshContext& context) {
    lineCount = 0;
    textSize = {};
    if (!font) {
        builtGeneration = 0;
        return;
    }
    // Taken before the layout: if packing new glyphs moves the old ones, the label is stale at
    // once and the frame builds it again.
    builtGeneration = font->AtlasGeneration();
    TextSettings settings{fontSize, context.scale, horizontal, vertical, wrap};
    static TextLayoutResult layout;
    LayOutText(text, *font, settings, rect, layout);
    // Smaller by the share that overflows, a few times at most (wrapping moves the lines).
    auto overflows = [&] {
        return layout.width > rect.width + 0.5f || (wrap && layout.height > rect.height + 0.5f);
    };
    for (int attempt = 0;
         attempt < 6 && smallestFontSize > 0 && settings.fontSize > smallestFontSize && overflows();
         ++attempt) {
        const float share =
            std::min(layout.width > 0 ? rect.width / layout.width : 1.0f,
                     wrap && layout.height > 0 ? rect.height / layout.height : 1.0f);
        settings.fontSize = std::max(smallestFontSize, settings.fontSize * std::min(share, 0.95f));
        LayOutText(text, *font, settings, rect, layout);
    }
    lineCount = layout.lineCount;
    textSize = {layout.width, layout.height};

    const Texture& atlas = font->AtlasTexture();
    const float inverseWidth = 1.0f / static_cast<float>(atlas.Width());
    const float inverseHeight = 1.0f / static_cast<float>(atlas.Height());
    const Color32 color = VertexColor();
    target.vertices.reserve(layout.glyphs.size() * 4);
    target.indices.reserve(layout.glyphs.size() * 6);
    for (const PlacedGlyph& glyph : layout.glyphs) {
        float u0 = static_cast<float>(glyph.atlasX) * inverseWidth;
        float u1 = static_cast<float>(glyph.atlasX + glyph.atlasWidth) * inverseWidth;
        float v0 = static_cast<float>(glyph.atlasY) * inverseHeight;
        float v1 = static_cast<float>(glyph.atlasY + glyph.atlasHeight) * inverseHeight;
        const Rect& area = glyph.area;
        target.AddQuad(Vertex{{area.x, area.y}, {u0, v1}, color},
                       Vertex{{area.x, area.YMax()}, {u0, v0}, color},
                       Vertex{{area.XMax(), area.YMax()}, {u1, v0}, color},
                       Vertex{{area.XMax(), area.y}, {u1, v1}, color});
    }
}

} // namespace Engine::UI
