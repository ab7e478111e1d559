#pragma once

#include <filesystem>

namespace Engine {

// The application's private data folder. The platform layer (or --data-dir) sets it; until then
// it is $XDG_DATA_HOME/Caseroll, else ~/.local/share/Caseroll. Asking for it creates it.
const std::filesystem::path& PersistentDataFolder();
void SetPersistentDataFolder(std::filesystem::path folder);

} // namespace Engine
