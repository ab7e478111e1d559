/*
 * Picks the message's key from the outcome of the last save and hands it to the label's translated
 * text.
 */
#include "game/ui/QuitWarningText.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/TranslatedText.h"
#include "game/save/SaveLoadManager.h"

void QuitWarningText::OnEnable() {
    const SaveLoadManager* saves = SaveLoadManager::instance.Get();
    Engine::UI::Label* label = message.Get();
    if (label == nullptr) {
        return;
    }
    auto* text = label->Object().GetComponent<Engine::UI::TranslatedText>();
    // Added on the first enable only; later ones find and reuse it.
    if (text == nullptr) {
        text = &label->Object().AddComponent<Engine::UI::TranslatedText>();
    }
    // Without a save manager the `saved` message is shown.
    text->SetKey(saves == nullptr || saves->LastSaveKept() ? saved : notSaved);
}
