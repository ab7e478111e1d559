#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What became of a skin in the log: kept or sold at once after an opening, or given up in a
// trade.
enum class DropFate { kept, sold, traded };

// One line of the drop log: a skin that came out of an opening (or went into a trade), with its
// local time (ISO 8601 with the offset from UTC), and worth in the catalog at that moment.
struct LogEntry {
    std::string time;
    std::string caseName;
    std::string skinName;
    std::string rarityName;
    double worth = 0;
    DropFate fate = DropFate::kept;

    // The local date: the time's first ten characters ("2026-12-31").
    std::string_view Date() const { return std::string_view(time).substr(0, 10); }
    // Whether it was an opening (kept or sold) rather than a trade.
    bool IsOpening() const { return fate != DropFate::traded; }

    friend bool operator==(const LogEntry&, const LogEntry&) = default;
};

// "kept", "sold", "traded".
const char* FateName(DropFate fate);

// The drop log's text, drops.log beside the save: one JSON object a line, each line ending in a
// newline, oldest first:
//   {"time":"2026-12-31T21:45:07+01:00","case":"Crate","skin":"Blade | Dawn","rarity":"Common",
//    "worth":2.04,"fate":"sold"}
// The log only grows, line by line; a write cut off leaves a last line without its newline.
std::string LogLine(const LogEntry& entry);

// What the log holds, read back.
struct DropLogText {
    std::vector<LogEntry> entries;
    // The bytes after the last newline: a line torn by a write cut off, left out of the entries
    // (empty when the text ends in a newline or is empty).
    std::string tornTail;
};
// Reads the log's text. A last line without its newline is torn and set apart whatever it
// holds; every whole line must be an entry: one that is not throws DocumentError naming
// `fileLabel`, the line's number and the rule. Empty lines are not allowed either (the log never
// writes one).
DropLogText ReadDropLog(std::string_view text, const std::string& fileLabel);

// The entries as CSV (a header line, then one record a line ending in "\n"; a field with a
// comma, quote or line break is quoted, its quotes doubled): time,case,skin,rarity,worth,fate; the
// worth in fixed notation with the point and the fewest decimals (up to 17) that read back as it.
std::string DropLogCsv(const std::vector<LogEntry>& entries);
