#pragma once

#include "engine/core/Color.h"
#include "engine/core/DeclaredReferences.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Image.h"

// One screen of a switcher, authored: its root object and, when it has one, its entry in a
// navigation bar.
struct UI {
    Engine::WeakRef<Engine::SceneObject> uiGameObject;
    bool hasNavigation = false;
    Engine::WeakRef<Engine::SceneObject> navigationGameObject;
    Engine::WeakRef<Engine::UI::Image> activeNavigationImage;
    Engine::Color defaultNavigationColor;
    Engine::Color activeNavigationColor;
    ENGINE_REFERENCES(uiGameObject, navigationGameObject, activeNavigationImage)

    friend bool operator==(const UI&, const UI&) = default;
};
