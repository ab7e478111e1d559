#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WeakRef.h"
#include "game/widgets/UIManager.h"

#include <string>

// The quit confirmation on the Back key (Escape, a phone's Back button) of the main menu, and the
// quit and rate buttons.
class ApplicationFunctions : public Engine::ComponentOf<ApplicationFunctions> {
public:
    Engine::WeakRef<UIManager> mainUIManager;
    Engine::WeakRef<Engine::SceneObject> quitWarningUI;
    ENGINE_REFERENCES(mainUIManager, quitWarningUI)
    // The game's page in the app store.
    std::string rateURL;

    // Each plays the click first.
    void ShowQuitWarningUI();
    void HideQuitWarningUI();
    void Quit();
    void RateUrl();

protected:
    // The Back key on the main menu asks before quitting; on other screens it does nothing.
    void OnFrame() override;
};
