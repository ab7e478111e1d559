#include "game/preferences/Preferences.h"

#include "game/data/JsonDocument.h"

std::string PreferencesToJson(const Preferences& preferences) {
    nlohmann::ordered_json document = {{"quickOpen", preferences.quickOpen}};
    if (preferences.reduceMotion) {
        document["reduceMotion"] = *preferences.reduceMotion;
    }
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
    if (document.contains("reduceMotion")) {
        preferences.reduceMotion = root["reduceMotion"].Bool();
    }
    return preferences;
}
