#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WeakRef.h"
#include "game/widgets/UIManager.h"

// Adapts the screens to the platform once, when its object is made: phones get the phone main
// menu; every other platform gets the other main menu as screen 0, and platforms without a
// resolution to choose (phones, consoles, web builds) lose the video settings button.
class RuntimeManager : public Engine::ComponentOf<RuntimeManager> {
public:
    Engine::WeakRef<UIManager> mainUIManager;
    Engine::WeakRef<Engine::SceneObject> normalMainMenu;
    Engine::WeakRef<Engine::SceneObject> noMobileMainMenu;
    Engine::WeakRef<Engine::SceneObject> videoSettingsButton;
    ENGINE_REFERENCES(mainUIManager, normalMainMenu, noMobileMainMenu, videoSettingsButton)
    // When set, nothing is changed.
    bool demo = false;

protected:
    void OnCreate() override;
};
