/*
 * Picks the main menu that suits the platform and registers it with the UI manager, then hides the
 * video settings button off the desktop. The editor and demo runs leave before anything is
 * touched.
 */
#include "game/shell/RuntimeManager.h"

#include "engine/app/Application.h"
#include "engine/platform/Platform.h"
#include "game/ui/ScreenIndex.h"
#include "game/widgets/UIManager.h"

void RuntimeManager::OnCreate() {
    using Engine::PlatformKind;
    const PlatformKind platform = GetPlatform().application->Platform();
    if (platform == PlatformKind::Editor || demo) {
        return;
    }
    Engine::WeakRef<Engine::SceneObject> menu = normalMainMenu;
    if (platform != PlatformKind::Mobile) {
        normalMainMenu->SetActive(false);
        noMobileMainMenu->SetActive(true);
        menu = noMobileMainMenu;
    }
    // The entry is copied, given the chosen menu and stored back whole, so its other fields are
    // kept.
    UI entry = mainUIManager->uiObjects[Screen::mainMenu];
    entry.uiGameObject = menu;
    mainUIManager->uiObjects.Set(0, entry);
    if (platform != PlatformKind::Desktop) {
        videoSettingsButton->SetActive(false);
    }
}
