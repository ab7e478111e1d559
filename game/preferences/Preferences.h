#pragma once

#include <string>
#include <string_view>

// The player's choices that are not in the save: preferences.json beside it.
struct Preferences {
    // Open goes straight to the result, without the reel.
    bool quickOpen = false;
    // The player has moved the sound slider, so the save's sound volume is theirs: a volume of
    // 1.0 is then heard as 1.0, where a new save's 1.0 leaves each sound at its authored volume.
    bool soundVolumeChosen = false;

    friend bool operator==(const Preferences&, const Preferences&) = default;
};

std::string PreferencesToJson(const Preferences& preferences);
// Reads what PreferencesToJson writes; a missing field keeps its default and unknown fields are
// ignored. Throws DocumentError naming `fileLabel`, the JSON path and the rule broken.
Preferences PreferencesFromJson(std::string_view text, const std::string& fileLabel);
