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

// Reads `advertising.json` already in memory (ContentLoader.h reads the folder); `fileLabel` names
// it in error messages. Throws DocumentError naming the file and the entry.
AdvertisingSettings ParseAdvertisingSettings(std::string_view text, const std::string& fileLabel);
