/*
 * Picks the content folder. A given folder is returned as it is, without looking for a catalog in
 * it; otherwise the first candidate that holds catalog.json wins, and problems with the file
 * system count as "not there" instead of throwing.
 */
#include "app/ContentFolder.h"

#include <system_error>

std::optional<std::filesystem::path>
FindContentFolder(const std::optional<std::filesystem::path>& given) {
    if (given) {
        return given;
    }
    std::error_code error;
    // Linux's link to the running program. If it cannot be read, the first candidate becomes an
    // empty path, which the loop skips.
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    for (const std::filesystem::path& candidate :
         {error ? std::filesystem::path() : executable.parent_path() / "content",
          std::filesystem::path(CASEROLL_SOURCE_CONTENT_DIR)}) {
        if (!candidate.empty() && std::filesystem::exists(candidate / "catalog.json", error)) {
            return candidate;
        }
    }
    return std::nullopt;
}
