#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace Engine::UI {

// How a canvas turns output pixels into its own units.
enum class CanvasScaling {
    // Blend the width ratio and the height ratio (in log space) by `heightWeight`.
    Blend,
    // The whole reference area fits: the smaller of the two ratios.
    Fit,
    // The reference area covers the output: the larger ratio.
    Fill,
};

// The root of an interface tree. Its rectangle is the whole output, measured in canvas units: a
// layout authored for `referenceSize` keeps its proportions at any output size, from 800x600 to
// 2560x1440 and in portrait. Canvases draw after the world, in ascending `order`.
class Canvas : public ComponentOf<Canvas> {
public:
    Vector2 referenceSize{1920, 1080};
    CanvasScaling scaling = CanvasScaling::Blend;
    // 0 follows the width, 1 the height.
    float heightWeight = 0.5f;
    int order = 0;

    // Output pixels per canvas unit for an output of this size.
    float ScaleFor(int pixelWidth, int pixelHeight) const;
    // The canvas's size in its own units for the current display.
    Vector2 Size() const;
    float Scale() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

} // namespace Engine::UI
