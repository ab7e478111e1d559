#pragma once

#include "engine/ads/BannerPosition.h"
#include "engine/ads/PlacementSettings.h"
#include "game/data/JsonDocument.h"

#include <filesystem>
#include <string>
#include <string_view>

// What `content/advertising.json` holds: the advertising service's game identifier (the same
// for every advertisement component), where the banner goes, and how the simulated network
// serves each placement.
struct AdvertisingSettings {
    std::string gameId;
    Engine::Ads::BannerPosition bannerPosition = Engine::Ads::BannerPosition::TopLeft;
    Engine::Ads::NetworkSettings network;
};

// Reads `advertising.json` from the content folder. A folder without one has no advertising
// network: no placement ever gets ready. Throws DocumentError naming the file and the entry.
AdvertisingSettings LoadAdvertisingSettings(const std::filesystem::path& folder);
// The same for a document already in memory; `fileLabel` names it in error messages.
AdvertisingSettings ParseAdvertisingSettings(std::string_view text, const std::string& fileLabel);
