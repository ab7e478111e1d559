#pragma once

#include <filesystem>
#include <ostream>

namespace Engine::Text {
class Culture;
}

// `caseroll stats`: prints the statistics in `statsFile` as a table (numbers in `culture`), or
// with `json` as the game keeps them; a missing file is statistics with nothing in them. 0, or 1
// with the reason on `err` (the file is left as it is).
int ShowStats(const std::filesystem::path& statsFile, const Engine::Text::Culture& culture,
              bool json, std::ostream& out, std::ostream& err);

// How `caseroll stats --log` prints the drop log.
enum class LogFormat {
    // A line a drop, oldest first, under a line with the count; worths in `culture`.
    table,
    // The log's own lines, as the game writes them.
    jsonLines,
    // DropLogCsv.
    csv,
};

// `caseroll stats --log`: prints the drop log in `logFile`; a missing file is an empty log. A
// torn last line is left out with a note on `err`. 0, or 1 with the reason on `err` when a whole
// line is damaged (the file is left as it is).
int ShowDropLog(const std::filesystem::path& logFile, const Engine::Text::Culture& culture,
                LogFormat format, std::ostream& out, std::ostream& err);
