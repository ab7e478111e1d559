#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>

struct HeadlessOptions {
    int frames = 60;
    std::uint32_t seed = 1;
};

// Builds the game from the content folder and runs it without a window in fixed 1/60 s steps;
// returns the exit code.
int RunHeadless(const std::filesystem::path& contentFolder, const HeadlessOptions& options,
                std::ostream& out);
