#include "game/ui/QuitWarningText.h"

#include "game/save/SaveLoadManager.h"

void QuitWarningText::OnEnable() {
    const SaveLoadManager* saves = SaveLoadManager::instance.Get();
    if (Engine::UI::Label* label = message.Get()) {
        label->SetText(saves == nullptr || saves->LastSaveKept() ? saved : notSaved);
    }
}
