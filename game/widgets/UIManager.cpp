/*
 * Switches screens by turning all of them off and then the chosen one on, along with their
 * navigation entries and colours. Choosing the screen already shown therefore turns it off and on
 * again.
 */
#include "game/widgets/UIManager.h"

#include "game/audio/AudioManager.h"

void UIManager::ChangeUI(int index) {
    ChangeUI(index, true);
}

void UIManager::ChangeUI(int index, bool playSound) {
    // A copy: a screen's handlers may change the list while it is walked.
    const UI chosen = uiObjects[index];
    if (playSound) {
        AudioManager::instance->PlaySound("UIClick");
    }
    for (const UI& screen : uiObjects) {
        screen.uiGameObject->SetActive(false);
        if (screen.hasNavigation) {
            screen.navigationGameObject->SetActive(false);
            screen.activeNavigationImage->SetColor(screen.defaultNavigationColor);
        }
    }
    // Stored before activation, so code that runs as the screen appears reads the new index.
    selectedMenu = index;
    chosen.uiGameObject->SetActive(true);
    if (chosen.hasNavigation) {
        chosen.navigationGameObject->SetActive(true);
        chosen.activeNavigationImage->SetColor(chosen.activeNavigationColor);
    }
}
