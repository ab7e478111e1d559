#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace Engine::Text {
class Culture;
}

// The most openings one `simulate` runs: about a minute of drawing.
inline constexpr std::uint64_t maxSimulatedOpenings = 1'000'000'000;

struct SimulateOptions {
    // The case's name, exactly as the catalog spells it.
    std::string caseName;
    std::uint64_t openings = 0;
    // Unset: a fresh seed, printed so that the run can be repeated.
    std::optional<std::uint32_t> seed;
};

// `caseroll odds`: every case in the case list's order with its name, free flag, cost and the
// worth one opening gives on average, and every skin in the skin list's order with its rarity,
// its exact chance and its worth. A table, or JSON. 0, or 1 with the reason on `err`.
int ShowOdds(const std::filesystem::path& contentFolder, const Engine::Text::Culture& culture,
             bool json, std::ostream& out, std::ostream& err);

// `caseroll simulate`: draws one case's skin with the game's own draw `openings` times and
// prints the count of every skin, in the skin list's order. With `progress`, a progress bar is
// drawn there while it runs. 0, or 1 with the reason on `err`.
int SimulateOpenings(const std::filesystem::path& contentFolder, const SimulateOptions& options,
                     const Engine::Text::Culture& culture, bool json, std::ostream& out,
                     std::ostream& err, std::ostream* progress = nullptr);
