#pragma once

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/Placement.h"
#include "tests/engine/TestScene.h"

#include <string>

namespace EngineTest {

// A scene with one canvas whose reference size is the output size, so that one canvas unit is
// one pixel: a point (x, y) of the canvas (y up) is the pixel (x, height - y).
class InterfaceScene {
public:
    explicit InterfaceScene(int width = 800, int height = 600)
        : width(width), height(height), scene(width, height), root(scene.CreateObject("Canvas")),
          canvas(root.AddComponent<Engine::UI::Canvas>()),
          rootPlacement(root.AddComponent<Engine::UI::Placement>()) {
        canvas.referenceSize = {static_cast<float>(width), static_cast<float>(height)};
    }

    // An element with a fixed size whose lower-left corner sits at (x, y) of its parent's
    // rectangle, counted from the parent's lower-left corner.
    Engine::SceneObject& Element(const std::string& name, Engine::SceneObject* parent, float x,
                                 float y, float w, float h) {
        Engine::SceneObject& object = scene.CreateObject(name, parent != nullptr ? parent : &root);
        auto& placement = object.AddComponent<Engine::UI::Placement>();
        placement.Pin({0, 0}, {w, h});
        object.SetLocalPosition({x, y, 0});
        return object;
    }

    Engine::UI::InterfaceSystem& System() { return scene.System<Engine::UI::InterfaceSystem>(); }
    Engine::UI::EventSystem& Events() { return System().Events(); }
    void Frame() { scene.Frame(); }

    // The pixel of a canvas point.
    Engine::Vector2 Pixel(float x, float y) const { return {x, static_cast<float>(height) - y}; }
    // Move there, press, release, and run the frame that handles it.
    void Click(float x, float y) {
        Events().Move(Pixel(x, y));
        Events().Press(Pixel(x, y));
        Events().Release(Pixel(x, y));
        Frame();
    }

    int width;
    int height;
    EngineTest::TestScene scene;
    Engine::SceneObject& root;
    Engine::UI::Canvas& canvas;
    Engine::UI::Placement& rootPlacement;
};

// Adds a control of type T to `object`, with an image as its target graphic.
template <class T> T& AddControl(Engine::SceneObject& object) {
    auto& image = object.AddComponent<Engine::UI::Image>();
    auto& control = object.AddComponent<T>();
    control.targetGraphic = &image;
    return control;
}

} // namespace EngineTest
