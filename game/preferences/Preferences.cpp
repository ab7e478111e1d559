/*
 * Turns the preferences into JSON text and back. Reading starts from the defaults and replaces
 * only the fields that are present, while a value that breaks a rule throws, so the caller gets
 * either complete preferences or none.
 */
#include "game/preferences/Preferences.h"

#include "game/data/JsonDocument.h"

#include <algorithm>
#include <cctype>
#include <iterator>

std::string PreferencesToJson(const Preferences& preferences) {
    nlohmann::ordered_json document = {{"quickOpen", preferences.quickOpen},
                                       {"dailyLimit", preferences.dailyLimit},
                                       {"language", preferences.language},
                                       {"soundVolumeChosen", preferences.soundVolumeChosen}};
    // Left out while unset, so that reading the file back leaves it unset and the system's wish
    // still holds. Writing false would turn it into the player's own choice.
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
    if (document.contains("dailyLimit")) {
        const JsonNode limit = root["dailyLimit"];
        preferences.dailyLimit = limit.Int();
        // 0 is tested apart because dailyLimits holds only the real limits: 0 and 25 pass, 30 is
        // refused. The message spells the values out, so it has to change together with that list.
        if (preferences.dailyLimit != 0 &&
            std::find(std::begin(dailyLimits), std::end(dailyLimits), preferences.dailyLimit) ==
                std::end(dailyLimits)) {
            limit.Fail("must be 0 (off), 10, 25, 50 or 100, not " +
                       std::to_string(preferences.dailyLimit));
        }
    }
    if (document.contains("reduceMotion")) {
        preferences.reduceMotion = root["reduceMotion"].Bool();
    }
    if (document.contains("language")) {
        preferences.language = root["language"].String();
        // Only the form is checked: "pt-BR" passes and "pt_BR" does not. An empty tag passes too,
        // and stands for the system's language.
        const std::string& tag = preferences.language;
        if (tag.size() > 35 || !std::all_of(tag.begin(), tag.end(), [](char c) {
                // The cast matters: isalnum is undefined for a negative char, which a byte of
                // non-ASCII text can be.
                return std::isalnum(static_cast<unsigned char>(c)) || c == '-';
            })) {
            throw DocumentError(fileLabel +
                                ": language: must be a language tag (letters, digits "
                                "and '-', at most 35), not " +
                                DescribeJson(document["language"]));
        }
    }
    if (document.contains("soundVolumeChosen")) {
        preferences.soundVolumeChosen = root["soundVolumeChosen"].Bool();
    }
    return preferences;
}
