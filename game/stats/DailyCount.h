#pragma once

#include <string>
#include <string_view>

// The openings made on the last local date anything was opened: today.json beside the save,
// what the player's daily limit goes by. It is a file of its own so that resetting the
// statistics (which clears the drop log) leaves today's openings counted.
struct DailyCount {
    // The local date, "2026-12-31"; empty when nothing was opened yet.
    std::string date;
    int openings = 0;

    // The openings of `day`: 0 for any date but the one counted.
    int On(std::string_view day) const { return day == date ? openings : 0; }
    // Counts `count` more openings on `day`; a new date starts the count again.
    void Add(std::string_view day, int count);

    friend bool operator==(const DailyCount&, const DailyCount&) = default;
};

// {"date": "2026-12-31", "openings": 7}
std::string DailyCountToJson(const DailyCount& count);
// Reads what DailyCountToJson writes; unknown fields are ignored. A date that is not a calendar
// date YYYY-MM-DD, a count below 0 or past a 32-bit integer, a missing field or a value of the
// wrong type throws DocumentError naming `fileLabel`, the JSON path and the rule.
DailyCount DailyCountFromJson(std::string_view text, const std::string& fileLabel);
