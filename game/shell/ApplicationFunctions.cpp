/*
 * Runs the quit warning and the quit and rate actions. The frame hook calls the same method a
 * button can, so Escape on the main menu clicks and shows the warning just as a press would.
 * Nothing quits from the key itself: Quit is a separate call.
 */
#include "game/shell/ApplicationFunctions.h"

#include "engine/app/Application.h"
#include "engine/app/Input.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "game/audio/AudioManager.h"
#include "game/ui/ScreenIndex.h"
#include "game/widgets/UIManager.h"

void ApplicationFunctions::OnFrame() {
    // The screen is tested first, so the key is not looked up while another screen is selected.
    if (mainUIManager->selectedMenu == Screen::mainMenu &&
        GetScene().System<Engine::Input>().KeyWentDown(Engine::Key::Escape)) {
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
    GetPlatform().application->Quit();
}

void ApplicationFunctions::RateUrl() {
    AudioManager::instance->PlaySound("UIClick");
    Engine::OpenAddress(*GetPlatform().application, rateURL, GetPlatform().log);
}
