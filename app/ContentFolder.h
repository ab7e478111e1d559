#pragma once

#include <filesystem>
#include <optional>

// Where the game's content is: the folder given on the command line, else `content/` beside the
// executable, else the source tree the program was built from. Nothing when none holds a catalog.
std::optional<std::filesystem::path>
FindContentFolder(const std::optional<std::filesystem::path>& given);
