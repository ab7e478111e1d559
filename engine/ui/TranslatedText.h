#pragma once

#include "engine/core/Component.h"
#include "engine/text/Texts.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Engine::UI {

// Keeps the label of its object showing the text of `key` in the platform's language: set when
// it is enabled after the language changed, and by RefreshTranslatedTexts at once. Or, instead of
// a key's text, what `make` makes of the texts (a name the content gives per language).
class TranslatedText : public ComponentOf<TranslatedText> {
public:
    std::string key;
    std::function<std::string(const Text::Texts&)> make;
    // A placeholder of the text and its value (none when `placeholder` is empty).
    std::string placeholder;
    std::string value;

    void Apply();
    // Shows another key's text at once, without a placeholder's value.
    void SetKey(std::string value);
    // Shows another key's text at once with `filled` in its `{name}`.
    void SetKey(std::string newKey, std::string name, std::string filled);
    // Shows what `maker` makes at once, and again whenever the language changes.
    void SetMaker(std::function<std::string(const Text::Texts&)> maker);

protected:
    void OnEnable() override;

private:
    std::uint64_t applied = 0;
};

// Applies every TranslatedText under `root` (itself included), active or not, whose language
// changed since it was last applied.
void RefreshTranslatedTexts(SceneObject& root);

} // namespace Engine::UI
