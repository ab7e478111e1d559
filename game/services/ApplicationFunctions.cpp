/*
 * Raises the quit warning when Escape goes down on menu 0, and serves the buttons that hide it,
 * quit, or open the rating address. Each button plays its click before it acts.
 */
#include "game/services/ApplicationFunctions.h"

#include "engine/app/Application.h"
#include "engine/app/Input.h"
#include "game/audio/AudioManager.h"
#include "game/ui/UIManager.h"

void ApplicationFunctions::OnFrame() {
    // The menu is tested first, so Escape has no effect here on other menus.
    if (mainUIManager->selectedMenu == 0 &&
        Engine::Input::Of(GetScene()).KeyWentDown(Engine::Key::Escape)) {
        ShowQuitWarningUI();
    }
}

void ApplicationFunctions::ShowQuitWarningUI() {
    AudioManager::instance->PlaySound("UIClick");
    quitWarningUI->SetActive(true);
}

void ApplicationFunctions::HideQuitWarningUI() {
    AudioManager::instance->PlaySound("UIClick");
    quitWarningUI->SetActive(false);
}

void ApplicationFunctions::Quit() {
    AudioManager::instance->PlaySound("UIClick");
    Engine::Application::Quit();
}

void ApplicationFunctions::RateUrl() {
    AudioManager::instance->PlaySound("UIClick");
    Engine::Application::OpenUrl(rateURL);
}
