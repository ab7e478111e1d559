/*
 * Turns a label's text and settings into glyph quads. Each setter calls SetDirty only on a real
 * change, so writing the same value every frame costs no rebuild. BuildMesh lays the text out,
 * shrinks it if it runs past the rectangle, and stores what the getters report, so they describe
 * the last build. TextureMoved compares the atlas generation noted there with the font's current
 * one.
 */
#include "engine/ui/Label.h"

#include "engine/core/SceneObject.h"
#include "engine/draw/Font.h"
#include "engine/draw/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

void Label::SetText(std::string value) {
    if (text == value) {
        return;
    }
    text = std::move(value);
    SetDirty();
}

void Label::SetFont(std::shared_ptr<Draw::Font> value) {
    // Compares pointers: another Font object with equal contents still counts as a change.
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

void Label::SetAlignment(Draw::HorizontalAlignment newHorizontal,
                         Draw::VerticalAlignment newVertical) {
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

void Label::PrepareGlyphs() {
    if (!font) {
        return;
    }
    // Only the drawing into the atlas matters, so the positions are discarded and no rectangle is
    // passed. The static result is shared by all labels, so calls must not overlap on several
    // threads.
    static Draw::TextLayoutResult layout;
    Draw::LayOutText(text, *font, {fontSize, CanvasScaleAbove()}, {}, layout);
}

void CollectLabels(const SceneObject& root, std::vector<WeakRef<Label>>& labels) {
    if (auto* label = root.GetComponent<Label>()) {
        labels.emplace_back(label);
    }
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        CollectLabels(root.Child(i), labels);
    }
}

const Draw::Texture* Label::MainTexture() const {
    return font ? &font->AtlasTexture() : nullptr;
}

bool Label::TextureMoved() const {
    return font && font->AtlasGeneration() != builtGeneration;
}

void Label::BuildMesh(Draw::Mesh& target, const Draw::Rect& rect, const MeshContext& context) {
    // Reset before the font check, so a label without a font reports no lines and a zero size.
    lineCount = 0;
    textSize = {};
    if (!font) {
        builtGeneration = 0;
        return;
    }
    // Taken before the layout: if packing new glyphs moves the old ones, the label is stale at
    // once and the frame builds it again.
    builtGeneration = font->AtlasGeneration();
    Draw::TextSettings settings{fontSize, context.scale, horizontal, vertical, wrap};
    static Draw::TextLayoutResult layout;
    Draw::LayOutText(text, *font, settings, rect, layout);
    // Half an output pixel of slack: positions are snapped to whole pixels.
    const float slack = 0.5f / (context.scale > 0 ? context.scale : 1);
    // Captures by reference, so each call judges the latest layout. Without wrapping only the
    // width counts.
    auto fits = [&] {
        return layout.width <= rect.width + slack &&
               (!wrap || (!layout.brokeWord && layout.height <= rect.height + slack));
    };
    overflows = !fits();
    if (overflows) {
        // The width follows the size closely, so the first try is the size the ratio gives;
        // then down a pixel at a time, since glyphs round to whole pixels.
        const float smallest = smallestFontSize > 0 ? smallestFontSize : fontSize * minimumScale;
        const float pixel = 1 / (context.scale > 0 ? context.scale : 1);
        float ratio = layout.width > 0 ? rect.width / layout.width : 1;
        if (wrap && layout.height > rect.height && layout.height > 0) {
            // Smaller glyphs make lower lines and fit more words on each, so wrapped height falls
            // roughly with the square of the size: a block four times too tall gives 0.5.
            ratio = std::min(ratio, std::sqrt(rect.height / layout.height));
        }
        float size = std::min(fontSize - pixel, fontSize * ratio);
        // Ends when the text fits, once the smallest size has been tried, or after twelve layouts;
        // the last layout is the one drawn.
        for (int attempt = 0; attempt < 12 && overflows; ++attempt) {
            settings.fontSize = std::max(smallest, size);
            Draw::LayOutText(text, *font, settings, rect, layout);
            overflows = !fits();
            if (settings.fontSize <= smallest) {
                break;
            }
            size = settings.fontSize - pixel;
        }
    }
    shownSize = settings.fontSize;
    brokeWord = layout.brokeWord;
    lineCount = layout.lineCount;
    textSize = {layout.width, layout.height};

    const Draw::Texture& atlas = font->AtlasTexture();
    const float inverseWidth = 1.0f / static_cast<float>(atlas.Width());
    const float inverseHeight = 1.0f / static_cast<float>(atlas.Height());
    const Draw::Color32 color = VertexColor();
    target.vertices.reserve(layout.glyphs.size() * 4);
    target.indices.reserve(layout.glyphs.size() * 6);
    for (const Draw::PlacedGlyph& glyph : layout.glyphs) {
        float u0 = static_cast<float>(glyph.atlasX) * inverseWidth;
        float u1 = static_cast<float>(glyph.atlasX + glyph.atlasWidth) * inverseWidth;
        float v0 = static_cast<float>(glyph.atlasY) * inverseHeight;
        float v1 = static_cast<float>(glyph.atlasY + glyph.atlasHeight) * inverseHeight;
        const Draw::Rect& area = glyph.area;
        // The smaller v goes to the upper edge, because canvas y runs up while atlasY runs down
        // the glyph.
        target.AddQuad(Draw::Vertex{{area.x, area.y}, {u0, v1}, color},
                       Draw::Vertex{{area.x, area.YMax()}, {u0, v0}, color},
                       Draw::Vertex{{area.XMax(), area.YMax()}, {u1, v0}, color},
                       Draw::Vertex{{area.XMax(), area.y}, {u1, v1}, color});
    }
}

} // namespace Engine::UI
