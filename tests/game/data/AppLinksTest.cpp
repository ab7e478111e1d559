/*
 * Checks how the document of web and mail addresses is read: the named addresses, and the list of
 * captioned links for the About panel. A valid document is changed in one place, turned into text
 * and parsed, and the refusal is compared with the exact message. Other tests go through a folder,
 * first without the file and then with it, and the last one looks at the game's own addresses. The
 * same rule for an address holds for the named fields and for the entries of the list, so both
 * show the same wording.
 */
#include "game/data/AppLinks.h"

#include "engine/app/Application.h"
#include "game/data/ContentLoader.h"
#include "game/data/JsonDocument.h"
#include "tests/game/TemporaryFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// Parsed anew on each call, so a caller may change its copy freely. The list holds two links, and
// the tests below rely on that count and on their order.
Json Valid() {
    return Json::parse(R"({
        "rateURL": "https://caseroll.example/rate",
        "instagram": "https://caseroll.example/i",
        "facebook": "https://caseroll.example/f",
        "moregames": "https://caseroll.example/dev?hl=en&gl=US",
        "Youtobe": "https://caseroll.example/y",
        "links": [{"caption": "Website", "url": "https://caseroll.example/"},
                  {"caption": "Write to us", "url": "mailto:hi@caseroll.example"}]
    })");
}

std::string LinksErrorOf(const std::string& text) {
    try {
        ParseAppLinks(text, "links.json");
        return "accepted";
    } catch (const DocumentError& error) {
        return error.what();
    }
}

// The query part of moregames with its "?" and "&" must come through unchanged, and a mailto
// address counts as valid next to the web ones.
TEST(AppLinks, AValidDocumentGivesEveryAddressInItsPlace) {
    AppLinks links = ParseAppLinks(Valid().dump(), "links.json");
    EXPECT_EQ(links.rateURL, "https://caseroll.example/rate");
    EXPECT_EQ(links.instagram, "https://caseroll.example/i");
    EXPECT_EQ(links.facebook, "https://caseroll.example/f");
    EXPECT_EQ(links.moregames, "https://caseroll.example/dev?hl=en&gl=US");
    EXPECT_EQ(links.Youtobe, "https://caseroll.example/y");
    ASSERT_EQ(links.links.size(), 2u);
    EXPECT_EQ(links.links[1].caption, "Write to us");
    EXPECT_EQ(links.links[1].url, "mailto:hi@caseroll.example");
}

TEST(AppLinks, ADocumentThatBreaksARuleIsRefusedNamingTheEntry) {
    struct Case {
        std::function<void(Json&)> change;
        std::string message;
    };
    // The shared end of the message for a refused address; the offending value follows in quotes.
    // It is used for a file or script scheme, for a space inside the address and for empty text.
    const std::string notAnAddress =
        "must be an absolute http, https or mailto address of printable ASCII without spaces, "
        "not ";
    const Case cases[] = {
        {[](Json& d) { d.erase("Youtobe"); }, "links.json: Youtobe: is missing"},
        {[](Json& d) { d["rateURL"] = 5; }, "links.json: rateURL: must be a string, not 5"},
        {[](Json& d) { d["instagram"] = "file:///etc/passwd"; },
         "links.json: instagram: " + notAnAddress + "\"file:///etc/passwd\""},
        {[](Json& d) { d["facebook"] = "https://caseroll.example/a b"; },
         "links.json: facebook: " + notAnAddress + "\"https://caseroll.example/a b\""},
        {[](Json& d) { d["moregames"] = ""; }, "links.json: moregames: " + notAnAddress + "\"\""},
        {[](Json& d) { d["links"] = Json::object(); }, "links.json: links: must be a list, not {}"},
        {[](Json& d) {
             // Adds two copies of the first link to the two already there, which makes 4, one more
             // than the panel's 3.
             for (int i = 0; i < 2; ++i) {
                 d["links"].push_back(d["links"][0]);
             }
         },
         "links.json: links: holds 4 links; the About panel has room for 3"},
        {[](Json& d) { d["links"][1]["caption"] = ""; },
         "links.json: links[1].caption: must be 1 to 32 characters, not \"\""},
        {[](Json& d) { d["links"][0]["caption"] = std::string(33, 'x'); },
         "links.json: links[0].caption: must be 1 to 32 characters, not \"" + std::string(33, 'x') +
             "\""},
        {[](Json& d) { d["links"][0].erase("url"); }, "links.json: links[0].url: is missing"},
        {[](Json& d) { d["links"][1]["url"] = "javascript:alert(1)"; },
         "links.json: links[1].url: " + notAnAddress + "\"javascript:alert(1)\""},
    };
    // A new document for each case, so that a message can come only from that case's change.
    for (const Case& c : cases) {
        Json document = Valid();
        c.change(document);
        EXPECT_EQ(LinksErrorOf(document.dump()), c.message);
    }
    EXPECT_EQ(LinksErrorOf("[]"), "links.json: the document must be an object, not []");
    EXPECT_EQ(LinksErrorOf("{\"rateURL\": ").rfind("links.json: not valid JSON: ", 0), 0u);
}

// This letter takes two bytes in UTF-8, so 32 of them are 64 bytes. A limit counted in bytes would
// refuse this caption, though it has the longest length allowed; one more letter makes 33 and is
// refused.
TEST(AppLinks, CaptionsAreMeasuredInCharactersNotBytes) {
    Json document = Valid();
    std::string longest;
    for (int i = 0; i < 32; ++i) {
        longest += "\u00e4";
    }
    document["links"][0]["caption"] = longest;
    EXPECT_EQ(ParseAppLinks(document.dump(), "links.json").links[0].caption, longest);
    document["links"][0]["caption"] = longest + "\u00e4";
    EXPECT_NE(LinksErrorOf(document.dump()).find("links[0].caption: must be 1 to 32 characters"),
              std::string::npos);
}

// Unlike the advertising settings, a missing links file is an error. Writing the file afterwards
// makes the same folder load, which shows that the refusal came from its absence.
TEST(AppLinks, AMissingFileIsNamed) {
    TemporaryFolder folder;
    try {
        LoadAppLinks(folder.path);
        FAIL() << "loaded";
    } catch (const DocumentError& error) {
        EXPECT_EQ(std::string(error.what()),
                  (folder.path / "links.json").string() + ": cannot be opened");
    }
    std::ofstream(folder.path / "links.json") << Valid().dump();
    EXPECT_EQ(LoadAppLinks(folder.path).rateURL, "https://caseroll.example/rate");
}

// The game's own file: placeholders on the game's reserved domain, the developer page in English
// of the US store.
TEST(AppLinks, TheGamesLinksPointAtItsOwnPlaceholderDomain) {
    AppLinks links = LoadAppLinks(CASEROLL_CONTENT_DIR);
    std::vector<std::string> addresses = {links.rateURL, links.instagram, links.facebook,
                                          links.moregames, links.Youtobe};
    // Without this, an empty list would pass the loop below with none of its links looked at.
    ASSERT_FALSE(links.links.empty());
    for (const GenericLink& link : links.links) {
        addresses.push_back(link.url);
    }
    for (const std::string& address : addresses) {
        // The slash at the end of the prefix matters: without it, a longer host name that merely
        // begins the same way would pass. A mail address is tested at both ends, for its scheme
        // and for its domain.
        EXPECT_TRUE(address.rfind("https://caseroll.example/", 0) == 0 ||
                    (address.rfind("mailto:", 0) == 0 && address.ends_with("@caseroll.example")))
            << address;
    }
    // The language and the country are looked for separately, so their order in the query does not
    // matter.
    EXPECT_NE(links.moregames.find("hl=en"), std::string::npos);
    EXPECT_NE(links.moregames.find("gl=US"), std::string::npos);
}

} // namespace
