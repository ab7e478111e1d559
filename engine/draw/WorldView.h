#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/draw/Color32.h"
#include "engine/draw/Rect.h"

#include <vector>

namespace Engine {
class Scene;
}

namespace Engine::Draw {

class Camera;
class DrawList;
class Texture;
class TextureLibrary;
class WorldSprite;

// The world of one scene as its first active camera sees it: the cameras and the world sprites
// sign up here, and the scene's interface system places them after its layout and draws them
// before every canvas.
class WorldView : public Component {
public:
    static constexpr const char* systemName = "world view";
    // Made by Scene::AddSystem before the interface system, which draws it; it has no stage of
    // its own.
    WorldView() = default;
    void PlugInto(Scene&) {}

    void Add(Camera& camera) { cameras.push_back(&camera); }
    void Remove(Camera& camera);
    void Add(WorldSprite& sprite) { sprites.push_back(&sprite); }
    void Remove(WorldSprite& sprite);

    // Places the active sprites that the first active camera sees on an output of this size,
    // with their textures from the library; true when what is seen differs from the last
    // placement.
    bool Place(TextureLibrary& textures, int width, int height);
    // The placed sprites, as quads over the camera's background, on the output they were
    // placed for. Without an active camera the list is left as it is.
    void AppendTo(DrawList& list) const;

protected:
    std::unique_ptr<Component> Clone() const override;

private:
    // A sprite in output pixels, y down.
    struct PlacedSprite {
        float left = 0;
        float top = 0;
        float right = 0;
        float bottom = 0;
        const Texture* texture = nullptr;
        Color32 color;
        friend bool operator==(const PlacedSprite&, const PlacedSprite&) = default;
    };
    struct CameraView {
        const Camera* camera = nullptr;
        Vector3 position;
        float height = 0;
        Color32 background;
        int width = 0;
        int outputHeight = 0;
        friend bool operator==(const CameraView&, const CameraView&) = default;
    };

    std::vector<Camera*> cameras;
    std::vector<WorldSprite*> sprites;
    std::vector<PlacedSprite> placed;
    std::vector<PlacedSprite> nextPlaced;
    CameraView view;
};

} // namespace Engine::Draw
