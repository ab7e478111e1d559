#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <string>

namespace Engine::UI {

// Keeps the label of its object showing the text of `key` in the platform's language: set when
// it is enabled after the language changed, and by RefreshTranslatedTexts at once.
class TranslatedText : public ComponentOf<TranslatedText> {
public:
    std::string key;

    void Apply();
    // Shows another key's text at once.
    void SetKey(std::string value);

protected:
    void OnEnable() override;

private:
    std::uint64_t applied = 0;
};

// Applies every TranslatedText under `root` (itself included), active or not, whose language
// changed since it was last applied.
void RefreshTranslatedTexts(SceneObject& root);

} // namespace Engine::UI
