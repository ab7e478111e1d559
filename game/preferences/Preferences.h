#pragma once

#include <string>
#include <string_view>

// The player's choices that are not in the save: preferences.json beside it.
struct Preferences {
    // Open goes straight to the result, without the reel.
    bool quickOpen = false;
    // The language chosen in the settings, a catalog's tag ("pt-BR"); empty: the system's.
    std::string language;

    friend bool operator==(const Preferences&, const Preferences&) = default;
};

std::string PreferencesToJson(const Preferences& preferences);
// Reads what PreferencesToJson writes; a missing field keeps its default and unknown fields are
// ignored. A language is a tag of letters, digits and '-', at most 35 characters (whether a
// catalog has it is the game's to decide). Throws DocumentError naming `fileLabel`, the JSON path
// and the rule broken.
Preferences PreferencesFromJson(std::string_view text, const std::string& fileLabel);
