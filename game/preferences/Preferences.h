#pragma once

#include <optional>
#include <string>
#include <string_view>

// The player's choices that are not in the save: preferences.json beside it.
struct Preferences {
    // Open goes straight to the result, without the reel.
    bool quickOpen = false;
    // The openings allowed a day (local date), one of dailyLimits; 0 is no limit.
    int dailyLimit = 0;
    // The reel does not slide (the result comes as quick open gives it). Unset until the player
    // chooses: the system's wish for less motion holds.
    std::optional<bool> reduceMotion;
    // The language chosen in the settings, a catalog's tag ("pt-BR"); empty: the system's.
    std::string language;
    // The player has moved the sound slider, so the save's sound volume is theirs: a volume of
    // 1.0 is then heard as 1.0, where a new save's 1.0 leaves each sound at its authored volume.
    bool soundVolumeChosen = false;

    friend bool operator==(const Preferences&, const Preferences&) = default;
};

// The limits the player can choose from, after Off (0).
inline constexpr int dailyLimits[] = {10, 25, 50, 100};

std::string PreferencesToJson(const Preferences& preferences);
// Reads what PreferencesToJson writes; a missing field keeps its default and unknown fields are
// ignored; a daily limit other than 0 and those of dailyLimits is refused. A language is a tag of
// letters, digits and '-', at most 35 characters (whether a catalog has it is the game's to
// decide). Throws DocumentError naming `fileLabel`, the JSON path and the rule broken.
Preferences PreferencesFromJson(std::string_view text, const std::string& fileLabel);
