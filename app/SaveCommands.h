#pragma once

#include <filesystem>
#include <ostream>

// `caseroll save show`: prints the save as JSON; 0, or 1 with the failure on `err`.
int ShowSave(const std::filesystem::path& saveFile, std::ostream& out, std::ostream& err);

// `caseroll save import`: checks the JSON document and writes it as the save, atomically; a
// backup's document restores the save and the files beside it, keeping the replaced ones aside.
// Nothing is written when it is refused.
int ImportSave(const std::filesystem::path& jsonFile, const std::filesystem::path& saveFile,
               std::ostream& out, std::ostream& err);
