/*
 * Checks how the advertising document is read into settings: the game's own file, a full set of
 * fields, a table of broken documents and a folder that lacks the file. Most tests start from one
 * good document, change it as JSON, turn it back into text and parse that, so the parser sees what
 * it would read from disk. A refusal arrives as a DocumentError whose message holds the file, the
 * path of the entry and the rule. Those messages are compared word for word, so rewording one in
 * the parser means changing it here too.
 */
#include "game/data/AdvertisingSettings.h"

#include "game/data/ContentLoader.h"
#include "tests/game/TemporaryFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Engine::Ads::BannerPosition;
using Engine::Ads::PlacementFailure;
using Engine::Ads::PlacementKind;

// The message of the error that reading the document gives, or "accepted".
std::string SettingsErrorOf(const std::string& text) {
    // Returning the message as a string lets one EXPECT_EQ cover both outcomes: a document that is
    // wrongly taken shows as "accepted" against the expected text. An exception of another type is
    // not caught here and fails the test.
    try {
        ParseAdvertisingSettings(text, "advertising.json");
        return "accepted";
    } catch (const DocumentError& error) {
        return error.what();
    }
}

// A good document with one change made to it.
std::string Changed(const std::function<void(nlohmann::json&)>& change) {
    // The JSON library reads a braced list as an object when each element is a pair that starts
    // with a string, and otherwise as an array. So each placement becomes an object and the three
    // together become a list. Their order matters to the tests: 0 is the interstitial, 1 the
    // rewarded one and 2 the banner, which has no duration.
    nlohmann::json document = {
        {"gameId", "4711"},
        {"bannerPosition", "bottomCenter"},
        {"placements",
         {{{"id", "video"}, {"kind", "interstitial"}, {"readyAfter", 2}, {"duration", 5}},
          {{"id", "Rewarded"}, {"kind", "rewarded"}, {"readyAfter", 3}, {"duration", 15}},
          {{"id", "benner"}, {"kind", "banner"}, {"readyAfter", 1}}}},
    };
    change(document);
    return document.dump();
}

TEST(AdvertisingSettings, TheGamesFileNamesTheFivePlacementsAndAGameId) {
    // Reads the game's real content folder, so an edit to that file can fail this test without a
    // change in the code.
    AdvertisingSettings settings = LoadAdvertisingSettings(CASEROLL_CONTENT_DIR);
    EXPECT_FALSE(settings.gameId.empty());
    EXPECT_EQ(settings.bannerPosition, BannerPosition::TopCenter);
    std::vector<std::pair<std::string, PlacementKind>> placements;
    for (const auto& placement : settings.network.placements) {
        // Ids and kinds are collected in file order and compared as a whole, so a placement that
        // is added, dropped or moved fails, and the output shows both lists.
        placements.emplace_back(placement.id, placement.kind);
        EXPECT_EQ(placement.failure, PlacementFailure::None) << placement.id;
    }
    EXPECT_EQ(placements, (std::vector<std::pair<std::string, PlacementKind>>{
                              {"video", PlacementKind::Interstitial},
                              {"videos", PlacementKind::Interstitial},
                              {"videoh", PlacementKind::Interstitial},
                              {"Rewarded", PlacementKind::Rewarded},
                              {"benner", PlacementKind::Banner}}));
}

TEST(AdvertisingSettings, ReadsEveryField) {
    AdvertisingSettings settings =
        ParseAdvertisingSettings(Changed([](nlohmann::json& document) {
                                     // The failure field is set on the first and last placement
                                     // only; the middle one shows that leaving it out means None.
                                     // The banner's duration is a string, which would be refused
                                     // if it were read, so a successful parse shows that it is
                                     // skipped.
                                     document["placements"][0]["failure"] = "show";
                                     document["placements"][2]["failure"] = "load";
                                     document["placements"][2]["duration"] =
                                         "not read for a banner";
                                 }),
                                 "advertising.json");
    EXPECT_EQ(settings.gameId, "4711");
    EXPECT_EQ(settings.bannerPosition, BannerPosition::BottomCenter);
    // An assertion that ends the test, because the lines below index into the list.
    ASSERT_EQ(settings.network.placements.size(), 3u);
    const auto& video = settings.network.placements[0];
    EXPECT_EQ(video.readyAfter, 2);
    EXPECT_EQ(video.duration, 5);
    EXPECT_EQ(video.failure, PlacementFailure::Show);
    EXPECT_EQ(settings.network.placements[1].failure, PlacementFailure::None);
    EXPECT_EQ(settings.network.placements[1].duration, 15);
    EXPECT_EQ(settings.network.placements[2].failure, PlacementFailure::Load);
}

TEST(AdvertisingSettings, ABrokenDocumentNamesTheFileTheEntryAndTheRule) {
    using Change = std::function<void(nlohmann::json&)>;
    // Each case holds one change to the good document and the full message it must cause. The
    // numbers sit just past the limits: readyAfter takes 0 to 3600, so -1 and 3601 are refused,
    // and a rewarded duration must be above 0, so 0 is refused. The repeated id is reported at the
    // later entry, placements[2], and names the earlier one.
    const std::pair<Change, std::string> cases[] = {
        {[](nlohmann::json& d) { d.erase("gameId"); }, "advertising.json: gameId: is missing"},
        {[](nlohmann::json& d) { d["gameId"] = ""; },
         "advertising.json: gameId: \"\" must be 1 to 64 letters, digits, '-' or '_'"},
        {[](nlohmann::json& d) { d["gameId"] = "47 11"; },
         "advertising.json: gameId: \"47 11\" must be 1 to 64 letters, digits, '-' or '_'"},
        {[](nlohmann::json& d) { d["gameId"] = 4711; },
         "advertising.json: gameId: must be a string, not 4711"},
        {[](nlohmann::json& d) { d["bannerPosition"] = "bottom"; },
         "advertising.json: bannerPosition: \"bottom\" is not one of topLeft, topCenter, topRight, "
         "bottomLeft, bottomCenter, bottomRight, center"},
        {[](nlohmann::json& d) { d["placements"] = nlohmann::json::array({"video"}); },
         "advertising.json: placements[0]: must be an object, not \"video\""},
        {[](nlohmann::json& d) { d["placements"] = "video"; },
         "advertising.json: placements: must be a list, not \"video\""},
        {[](nlohmann::json& d) { d["placements"][1]["id"] = ""; },
         "advertising.json: placements[1].id: must not be empty"},
        {[](nlohmann::json& d) { d["placements"][2]["id"] = "video"; },
         "advertising.json: placements[2].id: \"video\" is already placements[0]"},
        {[](nlohmann::json& d) { d["placements"][0]["kind"] = "video"; },
         "advertising.json: placements[0].kind: \"video\" is not one of interstitial, rewarded, "
         "banner"},
        {[](nlohmann::json& d) { d["placements"][0]["readyAfter"] = -1; },
         "advertising.json: placements[0].readyAfter: -1 must be seconds from 0 up to 3600"},
        {[](nlohmann::json& d) { d["placements"][2]["readyAfter"] = 3601; },
         "advertising.json: placements[2].readyAfter: 3601 must be seconds from 0 up to 3600"},
        {[](nlohmann::json& d) { d["placements"][1]["duration"] = 0; },
         "advertising.json: placements[1].duration: 0 must be seconds above 0 up to 3600"},
        {[](nlohmann::json& d) { d["placements"][0].erase("duration"); },
         "advertising.json: placements[0].duration: is missing"},
        {[](nlohmann::json& d) { d["placements"][1]["failure"] = "sometimes"; },
         "advertising.json: placements[1].failure: \"sometimes\" is not one of none, load, show"},
    };
    for (const auto& [change, message] : cases) {
        EXPECT_EQ(SettingsErrorOf(Changed(change)), message);
    }
    EXPECT_EQ(SettingsErrorOf("[]"), "advertising.json: the document must be an object, not []");
    // rfind with position 0 tests only the start of the message, because what follows the prefix
    // is the detail of the parse error.
    EXPECT_EQ(SettingsErrorOf("{\"gameId\": ").rfind("advertising.json: not valid JSON: ", 0), 0u);
    // An interstitial may be closable at once.
    EXPECT_EQ(
        SettingsErrorOf(Changed([](nlohmann::json& d) { d["placements"][0]["duration"] = 0; })),
        "accepted");
}

// A missing file is not an error and gives empty settings, while a file that is there but
// incomplete is refused.
TEST(AdvertisingSettings, AFolderWithoutTheFileHasNoPlacements) {
    TemporaryFolder folder;
    AdvertisingSettings settings = LoadAdvertisingSettings(folder.path);
    EXPECT_TRUE(settings.gameId.empty());
    EXPECT_TRUE(settings.network.placements.empty());
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the load below. With gameId given, bannerPosition is the first field reported
    // missing.
    std::ofstream(folder.path / "advertising.json") << "{\"gameId\": \"1\"}";
    try {
        LoadAdvertisingSettings(folder.path);
        FAIL() << "loaded";
    } catch (const DocumentError& error) {
        // When loading from a folder the message starts with the full path, not the bare file name
        // that the parsing tests pass in.
        EXPECT_EQ(std::string(error.what()),
                  (folder.path / "advertising.json").string() + ": bannerPosition: is missing");
    }
}

} // namespace
