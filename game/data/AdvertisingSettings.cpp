/*
 * Turns the text of the advertising document into settings and stops at the first entry that
 * breaks a rule. ParseAdvertisingSettings reads the top-level entries, then passes each placement
 * to ReadPlacement, which takes its times through Seconds. The helpers count on Fail to throw,
 * because the lines after it use the value as valid.
 */
#include "game/data/AdvertisingSettings.h"

#include <algorithm>

namespace {

using Engine::Ads::PlacementFailure;
using Engine::Ads::PlacementKind;
using Engine::Ads::PlacementSettings;

// Up to an hour: a longer wait or advertisement is a typing mistake.
constexpr float longestSeconds = 3600;
constexpr std::size_t longestGameId = 64;

// Both limits depend on the entry: 3600 always passes, while 0 passes only with `zeroAllowed`.
double Seconds(const JsonNode& node, bool zeroAllowed) {
    const float seconds = node.Float();
    if (seconds < 0 || (!zeroAllowed && seconds == 0) || seconds > longestSeconds) {
        node.Fail(DescribeJson(node.value) + " must be seconds " +
                  (zeroAllowed ? "from 0" : "above 0") + " up to 3600");
    }
    return seconds;
}

std::string GameId(const JsonNode& node) {
    std::string id = node.String();
    const bool plain = std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               c == '-' || c == '_';
    });
    // The character test is true for an empty string, so emptiness needs its own check.
    if (id.empty() || id.size() > longestGameId || !plain) {
        node.Fail(DescribeJson(node.value) + " must be 1 to 64 letters, digits, '-' or '_'");
    }
    return id;
}

PlacementSettings ReadPlacement(const JsonNode& node) {
    PlacementSettings placement;
    JsonNode id = node["id"];
    placement.id = id.String();
    if (placement.id.empty()) {
        id.Fail("must not be empty");
    }
    // Choice gives the position of the matched word, so the words must stand in the order of the
    // enumeration.
    placement.kind =
        static_cast<PlacementKind>(node["kind"].Choice({"interstitial", "rewarded", "banner"}));
    placement.readyAfter = Seconds(node["readyAfter"], true);
    // A banner's duration is not read and keeps its default.
    if (placement.kind != PlacementKind::Banner) {
        // An interstitial may be closable at once; a rewarded video has a length.
        placement.duration =
            Seconds(node["duration"], placement.kind == PlacementKind::Interstitial);
    }
    // Optional: without the entry the placement keeps its default failure.
    if (node.value.contains("failure")) {
        placement.failure =
            static_cast<PlacementFailure>(node["failure"].Choice({"none", "load", "show"}));
    }
    return placement;
}

} // namespace

AdvertisingSettings ParseAdvertisingSettings(std::string_view text, const std::string& fileLabel) {
    nlohmann::json document = ParseJsonObject(text, fileLabel);
    JsonNode root(document, "", fileLabel);
    AdvertisingSettings settings;
    settings.gameId = GameId(root["gameId"]);
    // In the order of the service's banner positions.
    settings.bannerPosition = static_cast<Engine::Ads::BannerPosition>(
        root["bannerPosition"].Choice({"topLeft", "topCenter", "topRight", "bottomLeft",
                                       "bottomCenter", "bottomRight", "center"}));
    JsonNode placements = root["placements"];
    std::vector<PlacementSettings>& read = settings.network.placements;
    for (std::size_t i = 0; i < placements.Size(); ++i) {
        JsonNode entry = placements.At(i);
        PlacementSettings placement = ReadPlacement(entry);
        // Identifiers must be unique. With "a", "b", "a" the third entry fails and the message
        // points to placements[0].
        for (std::size_t earlier = 0; earlier < read.size(); ++earlier) {
            if (read[earlier].id == placement.id) {
                entry["id"].Fail("\"" + placement.id + "\" is already placements[" +
                                 std::to_string(earlier) + "]");
            }
        }
        read.push_back(std::move(placement));
    }
    return settings;
}
