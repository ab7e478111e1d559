/*
 * Converts between output pixels and canvas units, and ties the canvas to its scene. Scale and
 * Size read the display on each call, so a resize needs no notification here.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/Placement.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

float Canvas::ScaleFor(int pixelWidth, int pixelHeight) const {
    // A scale of 1 for an empty output or reference keeps zero out of the logarithms and out of
    // the division in Size.
    if (pixelWidth <= 0 || pixelHeight <= 0 || referenceSize.x <= 0 || referenceSize.y <= 0) {
        return 1;
    }
    float widthRatio = static_cast<float>(pixelWidth) / referenceSize.x;
    float heightRatio = static_cast<float>(pixelHeight) / referenceSize.y;
    switch (scaling) {
    case CanvasScaling::Fit:
        return std::min(widthRatio, heightRatio);
    case CanvasScaling::Fill:
        return std::max(widthRatio, heightRatio);
    case CanvasScaling::Blend:
        break;
    }
    float weight = std::clamp(heightWeight, 0.0f, 1.0f);
    // Averaging logarithms makes doubling and halving cancel out. Ratios 2 and 1 at weight 0.5
    // give 2^0.5, about 1.41.
    float logScale = std::log2(widthRatio) * (1 - weight) + std::log2(heightRatio) * weight;
    return std::exp2(logScale);
}

float Canvas::Scale() const {
    const DisplayDevice& display = *GetPlatform().display;
    return ScaleFor(display.Width(), display.Height());
}

Vector2 Canvas::Size() const {
    float scale = Scale();
    const DisplayDevice& display = *GetPlatform().display;
    return {static_cast<float>(display.Width()) / scale,
            static_cast<float>(display.Height()) / scale};
}

void Canvas::OnCreate() {
    Placement* placement = Placement::Of(Object());
    if (placement == nullptr) {
        placement = &Object().AddComponent<Placement>();
    }
    // An existing placement is reused; either way it points back to this canvas before the
    // interface system learns of it.
    placement->canvas = this;
    GetScene().System<InterfaceSystem>().Add(*this);
}

void Canvas::OnDestroy() {
    GetScene().System<InterfaceSystem>().Remove(*this);
}

} // namespace Engine::UI
