#pragma once

#include <string>
#include <vector>

namespace Engine::Ads {

enum class PlacementKind {
    // A full-screen advertisement the player can close after a while.
    Interstitial,
    // A full-screen video that reports Finished only when watched to its end.
    Rewarded,
    // A strip shown at a screen position until hidden.
    Banner,
};

// How the simulated network lets a placement fail.
enum class PlacementFailure {
    None,
    // It never gets ready: once its delay has passed, an error reports that it did not load.
    Load,
    // It gets ready, but every show reports an error and finishes Failed.
    Show,
};

// How the simulated network serves one placement.
struct PlacementSettings {
    std::string id;
    PlacementKind kind = PlacementKind::Interstitial;
    // Seconds from the initialisation, and again from the end of each show, until it is ready.
    double readyAfter = 0;
    // An interstitial can be closed after this many seconds; a rewarded video lasts this long.
    double duration = 5;
    PlacementFailure failure = PlacementFailure::None;
};

// The placements the advertising service knows; any other placement is never ready.
struct NetworkSettings {
    std::vector<PlacementSettings> placements;
};

} // namespace Engine::Ads
