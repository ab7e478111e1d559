/*
 * Holds locks as a set of name pairs and converts it to and from JSON. The writer walks the set,
 * so equal sets give equal text, and the reader builds a new set that is returned only if each
 * entry is valid.
 */
#include "game/economy/SkinLocks.h"

#include "game/data/JsonDocument.h"

bool SkinLocks::IsLocked(const std::string& caseName, const std::string& skinName) const {
    return locked.contains({caseName, skinName});
}

void SkinLocks::SetLocked(const std::string& caseName, const std::string& skinName, bool on) {
    if (on) {
        // A set ignores a repeated insert, and erasing a missing pair does nothing, so repeated
        // calls are harmless.
        locked.insert({caseName, skinName});
    } else {
        locked.erase({caseName, skinName});
    }
}

std::string SkinLocksToJson(const SkinLocks& locks) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& [caseName, skinName] : locks.locked) {
        list.push_back({{"case", caseName}, {"skin", skinName}});
    }
    const nlohmann::ordered_json document = {{"locked", std::move(list)}};
    return document.dump(2) + "\n";
}

namespace {

std::string Name(const JsonNode& node) {
    std::string name = node.String();
    if (name.empty()) {
        node.Fail("must not be empty");
    }
    return name;
}

} // namespace

SkinLocks SkinLocksFromJson(std::string_view text, const std::string& fileLabel) {
    const nlohmann::json document = ParseJsonObject(text, fileLabel);
    const JsonNode root(document, "", fileLabel);
    SkinLocks locks;
    const JsonNode list = root["locked"];
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const JsonNode entry = list.At(i);
        std::pair<std::string, std::string> skin{Name(entry["case"]), Name(entry["skin"])};
        // insert reports false for a pair already present; unlike SetLocked, the reader treats
        // that as an error in the file.
        if (!locks.locked.insert(skin).second) {
            entry.Fail("\"" + skin.second + "\" of \"" + skin.first + "\" is listed twice");
        }
    }
    return locks;
}
