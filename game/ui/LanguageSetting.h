#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "game/widgets/BetterDropdown.h"

#include <string>

// The settings' language drop-down: its title names the language chosen ("System" while the
// system's culture decides), and choosing an entry shows every text in that language at once and
// keeps the choice in the preferences.
class LanguageSetting : public Engine::ComponentOf<LanguageSetting> {
public:
    Engine::WeakRef<BetterDropdown> languageDropdown;
    ENGINE_REFERENCES(languageDropdown)

    // `tag` is a catalog's language, or "" for the system's.
    void ChooseLanguage(const std::string& tag);

protected:
    void OnEnable() override;

private:
    void ShowTitle();
};
