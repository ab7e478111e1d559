#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector.h"
#include "engine/core/WeakRef.h"

#include <vector>

// Keeps the game's interface out of the banner's way: on the game's canvas, while the advertising
// service shows a banner at the top (bottom), every element placed directly on the canvas is
// fitted into the canvas less the banner's band there, and the reel's camera follows the shifted
// window onto the reel. When the banner goes (ads removed), the authored places come back.
class BannerBand : public Engine::ComponentOf<BannerBand> {
public:
    // The banner's height in canvas units: the test banner's, whose canvas scales as the game's.
    float bandHeight = 60;
    // The reel world's camera, moved so that the reel stays in its shifted window.
    Engine::WeakRef<Engine::SceneObject> reelCamera;
    ENGINE_REFERENCES(reelCamera, ENGINE_OPTIONAL_REFERENCE(authored))

    // The bands kept free now, in canvas units.
    float TopBand() const { return top; }
    float BottomBand() const { return bottom; }

protected:
    void OnInterfacePass() override;

private:
    struct Authored {
        Engine::WeakRef<Engine::SceneObject> element;
        Engine::Vector2 anchorLow;
        Engine::Vector2 anchorHigh;
        Engine::Vector2 pivot;
        Engine::Vector2 size;
        Engine::Vector3 position;
        ENGINE_REFERENCES(element)
    };
    void Fit(float newTop, float newBottom);

    std::vector<Authored> authored;
    float top = 0;
    float bottom = 0;
};
