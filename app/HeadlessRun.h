#pragma once

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string_view>

namespace Engine {
struct Platform;
}

struct HeadlessOptions {
    // Frames to run before the script, or the whole run without one; unset: 60 without a
    // script, 1 (the first drawn frame) with one.
    std::optional<int> frames;
    std::uint32_t seed = 1;
    // The script to run after those frames.
    std::optional<std::filesystem::path> script;
    // The size of the offscreen output (and so of the display the game sees), in pixels.
    int width = 1280;
    int height = 720;
};

// Builds the game from the content folder and runs it without a window in fixed 1/60 s steps,
// with the recording audio backend and offscreen drawing; then the script, if there is one. A
// script that cannot be read or parsed fails before the game starts. Returns the exit code: 0
// when the run and every expectation of the script went well, 1 otherwise, with the reason on
// `errors`.
// The platform gives the data folder, the culture and the platform kind the game sees; the run
// puts its own display, audio backend and images in.
int RunHeadless(const std::filesystem::path& contentFolder, const HeadlessOptions& options,
                Engine::Platform platform, std::ostream& out, std::ostream& errors = std::cerr);
