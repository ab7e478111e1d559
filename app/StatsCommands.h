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
