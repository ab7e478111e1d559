#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>

// The skins the player has locked against selling and trading: locks.json beside the save. A
// skin goes by its case's name and its own, so that a lock outlives a catalog that reorders
// them; skins of equal names in cases of equal names share their lock.
struct SkinLocks {
    // (case name, skin name).
    std::set<std::pair<std::string, std::string>> locked;

    bool IsLocked(const std::string& caseName, const std::string& skinName) const;
    void SetLocked(const std::string& caseName, const std::string& skinName, bool on);

    friend bool operator==(const SkinLocks&, const SkinLocks&) = default;
};

// {"locked": [{"case": NAME, "skin": NAME}, ...]}, in name order.
std::string SkinLocksToJson(const SkinLocks& locks);
// Reads what SkinLocksToJson writes; unknown fields are ignored. A skin listed twice, a missing
// or empty name or a value of the wrong type throws DocumentError naming `fileLabel`, the JSON
// path and the rule.
SkinLocks SkinLocksFromJson(std::string_view text, const std::string& fileLabel);
