#pragma once

namespace Engine::Ads {

// How a shown advertisement ended, in the values the advertising service reports.
enum class ShowResult {
    // It could not be shown (not ready, not initialised, or the network failed it).
    Failed = 0,
    // The player closed it before its end.
    Skipped = 1,
    // Watched to its end.
    Finished = 2,
};

} // namespace Engine::Ads
