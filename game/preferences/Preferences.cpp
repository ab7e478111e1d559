#include "game/preferences/Preferences.h"

#include "game/data/JsonDocument.h"

std::string PreferencesToJson(const Preferences& preferences) {
    const nlohmann::ordered_json document = {{"quickOpen", preferences.quickOpen},
                                             {"soundVolumeChosen", preferences.soundVolumeChosen}};
    return document.dump(2) + "\n";
}

Preferences PreferencesFromJson(std::string_view text, const std::string& fileLabel) {
    const nlohmann::json document = ParseJsonObject(text, fileLabel);
    const JsonNode root(document, "", fileLabel);
    Preferences preferences;
    // A file of an older build may lack a choice made later: it keeps its default.
    if (document.contains("quickOpen")) {
        preferences.quickOpen = root["quickOpen"].Bool();
    }
    if (document.contains("soundVolumeChosen")) {
        preferences.soundVolumeChosen = root["soundVolumeChosen"].Bool();
    }
    return preferences;
}
