/*
 * Writes a translated text into the object's label, at most once per generation of the texts.
 * Apply does the writing and remembers the generation; the setters reset it to zero so that a new
 * source shows although the language is the same.
 */
#include "engine/ui/TranslatedText.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Label.h"

namespace Engine::UI {

void TranslatedText::Apply() {
    const Text::Texts& texts = GetPlatform().texts;
    // Added and enabled before its key is set: the key comes next.
    if ((key.empty() && !make) || applied == texts.Generation()) {
        return;
    }
    applied = texts.Generation();
    // A maker wins over the key, and a placeholder such as "count" with "3" fills `{count}`.
    if (auto* label = Object().GetComponent<Label>()) {
        label->SetText(make                  ? make(texts)
                       : placeholder.empty() ? texts.Get(key)
                                             : texts.Format(key, {{placeholder, value}}));
    }
}

void TranslatedText::SetMaker(std::function<std::string(const Text::Texts&)> maker) {
    key.clear();
    placeholder.clear();
    value.clear();
    // Makers cannot be compared, so each call applies anew.
    make = std::move(maker);
    applied = 0;
    Apply();
}

void TranslatedText::SetKey(std::string newKey) {
    SetKey(std::move(newKey), "", "");
}

void TranslatedText::SetKey(std::string newKey, std::string name, std::string filled) {
    // A maker in use counts as a change, even when the key is the same.
    if (newKey != key || name != placeholder || filled != value || make) {
        make = nullptr;
        key = std::move(newKey);
        placeholder = std::move(name);
        value = std::move(filled);
        applied = 0;
        Apply();
    }
}

void TranslatedText::OnEnable() {
    Apply();
}

void RefreshTranslatedTexts(SceneObject& root) {
    if (auto* text = root.GetComponent<TranslatedText>()) {
        text->Apply();
    }
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        RefreshTranslatedTexts(root.Child(i));
    }
}

} // namespace Engine::UI
