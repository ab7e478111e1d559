#pragma once

#include "game/stats/Statistics.h"

#include <string>
#include <string_view>

// stats.json: the statistics as one JSON object, written by the game and `caseroll stats --json`.
std::string StatsToJson(const Statistics& statistics);

// Reads what StatsToJson writes; unknown fields are ignored. Throws DocumentError naming
// `fileLabel`, the JSON path and the rule broken.
Statistics StatsFromJson(std::string_view text, const std::string& fileLabel);
