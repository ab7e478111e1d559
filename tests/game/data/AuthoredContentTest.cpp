/*
 * Checks how the catalog of rarities, cases and skins, with the start values and the reel's
 * timing, is read and refused. The tests take one valid document, change it as JSON and parse its
 * text, so a failure can be traced to the change. Refusals come as a ContentError with the file,
 * the path and the rule, and are compared in full. Faults that would break play are refused, while
 * repeated names are accepted and reported to the log that the caller passes in. That log is a
 * throwaway one except where the warnings themselves are tested.
 */
#include "game/data/AuthoredContent.h"

#include "engine/core/Log.h"
#include "game/data/ContentLoader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// Small but varied on purpose for the tests: a colour with alpha, one without and one as a list of
// numbers, a rarity with names per language and one without, and a case with no skins. The "extra"
// field is unknown to the reader and must not cause a refusal. The paths used below count on two
// rarities, two cases and a single skin in the first case.
Json ValidDocument() {
    return Json::parse(R"({
      "saveVersion": 2.5,
      "defaultNormalCurrency": 500,
      "inventoryMaxSize": 10,
      "musicVolume": 0.5,
      "casesSortMode": "price",
      "skinsSortMode": "rarity",
      "inventorySortMode": "amount",
      "reel": {"transitionDuration": 5, "timeToWaitAtEnd": 1,
               "animationCurve": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 3},
                                  {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0}]},
      "rarities": [{"rarityName": "Common", "mainColor": "#FF000080", "weight": 10, "soundName": "WinCommon",
                    "names": {"de": "Gewöhnlich", "pt-BR": "Comum"}},
                   {"rarityName": "Rare", "mainColor": [0, 0.5, 1], "weight": 0, "soundName": "WinRare"}],
      "cases": [{"caseName": "Crate", "icon": "icons/crate.png", "mainColor": "#00FF00",
                 "free": true, "normalCurrencyOpenCost": 0,
                 "skins": [{"skinName": "Blade | Dawn", "normalCurrencyWorth": 12.5,
                            "rarityIndex": 1, "icon": "icons/dawn.png"}]},
                {"caseName": "Empty", "icon": "icons/empty.png", "mainColor": "#000000",
                 "free": false, "normalCurrencyOpenCost": 249.6, "skins": [], "extra": "kept out"}]
    })");
}

} // namespace

TEST(AuthoredContent, ReadsEveryValue) {
    AuthoredContent content =
        ParseAuthoredContent(ValidDocument().dump(), "catalog.json", Engine::Log());
    EXPECT_FLOAT_EQ(content.saveVersion, 2.5f);
    EXPECT_FLOAT_EQ(content.defaultNormalCurrency, 500);
    EXPECT_EQ(content.inventoryMaxSize, 10);
    EXPECT_FLOAT_EQ(content.musicVolume, 0.5f);
    // The sort modes are words in the document and numbers in the content: price is 1, rarity 2
    // and amount 3.
    EXPECT_EQ(content.casesSortMode, 1);
    EXPECT_EQ(content.skinsSortMode, 2);
    EXPECT_EQ(content.inventorySortMode, 3);
    EXPECT_FLOAT_EQ(content.reel.transitionDuration, 5);
    EXPECT_FLOAT_EQ(content.reel.timeToWaitAtEnd, 1);
    // The curve is a cubic Hermite between its two keys. Halfway, the end value 1 adds 0.5 and the
    // start slope 3 adds 3 * 0.125 = 0.375, which gives 0.875. Straight interpolation would give
    // 0.5, so this shows that the tangents are used.
    EXPECT_FLOAT_EQ(content.reel.animationCurve.Evaluate(0.5f), 0.875f);
    ASSERT_EQ(content.raritys.Count(), 2);
    // The last two digits of "#FF000080" are the alpha, hexadecimal 80, which is 128 of 255. The
    // list form in the next line has three numbers and gets an alpha of 1.
    EXPECT_EQ(content.raritys[0]->mainColor, (Engine::Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(content.raritys[1]->mainColor, (Engine::Color{0, 0.5f, 1, 1}));
    EXPECT_EQ(content.raritys[0]->soundName, "WinCommon");
    // A rarity's name per language goes by the tag without regard to case; a language it does
    // not name (and a rarity without names) shows the catalog's own.
    EXPECT_EQ(content.raritys[0]->NameIn("de"), "Gewöhnlich");
    EXPECT_EQ(content.raritys[0]->NameIn("pt-br"), "Comum");
    // The bare language does not pick up the entry of a region: "pt" finds no "pt-BR" and falls
    // back to the rarity's own name.
    EXPECT_EQ(content.raritys[0]->NameIn("pt"), "Common");
    EXPECT_EQ(content.raritys[0]->NameIn("en"), "Common");
    EXPECT_TRUE(content.raritys[1]->names.empty());
    EXPECT_EQ(content.raritys[1]->NameIn("de"), "Rare");
    ASSERT_EQ(content.cases.Count(), 2);
    const auto& crate = content.cases[0];
    EXPECT_EQ(crate->caseName, "Crate");
    EXPECT_TRUE(crate->free);
    EXPECT_EQ(crate->iconSprite->file, "icons/crate.png");
    ASSERT_EQ(crate->skins.Count(), 1);
    EXPECT_EQ(crate->skins[0]->skinName, "Blade | Dawn");
    EXPECT_FLOAT_EQ(crate->skins[0]->normalCurrencyWorth, 12.5f);
    EXPECT_EQ(crate->skins[0]->rarityIndex, 1);
    // A case without skins is valid and gives an empty list.
    EXPECT_EQ(content.cases[1]->skins.Count(), 0);
    EXPECT_FLOAT_EQ(content.cases[1]->normalCurrencyOpenCost, 249.6f);
}

// Applies one change per case to a fresh valid document and expects one exact message.
TEST(AuthoredContent, RefusesWhatTheGameReliesOnWithTheFileThePathAndTheRule) {
    struct Case {
        const char* pointer; // where the document is changed
        Json value;          // the new value; null removes the field
        const char* message;
    };
    // The limits follow from the document. With two rarities the valid indexes are 0 and 1, so 7
    // and -1 are refused, and with the table emptied the skin's index 1 has nothing to point at.
    // The reel time is the last key's time multiplied by the duration: 13 * 5 = 65 seconds, over
    // the limit of 60. The last key's value 0.9 appears as 0.8999999761581421 because it is
    // printed after being stored as a float. Of two tags that differ in case, "pt-BR" is blamed
    // because the JSON library sorts keys and capitals come first.
    const Case cases[] = {
        {"/cases/0/skins/0/rarityIndex", 7,
         "catalog.json: cases[0].skins[0].rarityIndex: 7 is outside the rarity table (0..1)"},
        {"/cases/0/skins/0/rarityIndex", -1,
         "catalog.json: cases[0].skins[0].rarityIndex: -1 is outside the rarity table (0..1)"},
        {"/cases/0/skins/0/rarityIndex", 1.5,
         "catalog.json: cases[0].skins[0].rarityIndex: must be a whole number, not 1.5"},
        {"/rarities/1/weight", -0.5,
         "catalog.json: rarities[1].weight: a weight must be 0 or more, not -0.5"},
        {"/cases/1/caseName", nullptr, "catalog.json: cases[1].caseName: is missing"},
        {"/cases/0/free", "yes", "catalog.json: cases[0].free: must be true or false, not \"yes\""},
        {"/cases/0/skins", Json::object(), "catalog.json: cases[0].skins: must be a list, not {}"},
        {"/cases/1/normalCurrencyOpenCost", 1e39,
         "catalog.json: cases[1].normalCurrencyOpenCost: 1e+39 does not fit a 32-bit float"},
        {"/inventoryMaxSize", 3000000000LL,
         "catalog.json: inventoryMaxSize: 3000000000 does not fit a 32-bit integer"},
        {"/rarities/0/mainColor", "#12345",
         "catalog.json: rarities[0].mainColor: \"#12345\" is not a colour (#RRGGBB or #RRGGBBAA)"},
        {"/rarities/0/mainColor", "#GG0000",
         "catalog.json: rarities[0].mainColor: \"#GG0000\" is not a colour (#RRGGBB or #RRGGBBAA)"},
        {"/casesSortMode", "rarity",
         "catalog.json: casesSortMode: \"rarity\" is not one of name, price"},
        {"/reel/transitionDuration", 0,
         "catalog.json: reel.transitionDuration: must be more than 0 seconds and at most 60, "
         "not 0"},
        {"/reel/transitionDuration", 61,
         "catalog.json: reel.transitionDuration: must be more than 0 seconds and at most 60, "
         "not 61"},
        {"/reel/timeToWaitAtEnd", -1,
         "catalog.json: reel.timeToWaitAtEnd: must be from 0 to 60 seconds, not -1"},
        {"/reel/timeToWaitAtEnd", 1e9,
         "catalog.json: reel.timeToWaitAtEnd: must be from 0 to 60 seconds, not 1000000000.0"},
        {"/reel/animationCurve/1/time", 13,
         "catalog.json: reel.animationCurve: the last key's time times transitionDuration is "
         "65.0 seconds; the reel must arrive within 60"},
        // Values that would turn the economy round or leave a screen nothing can fill.
        {"/cases/1/normalCurrencyOpenCost", -100,
         "catalog.json: cases[1].normalCurrencyOpenCost: an amount must be 0 or more, not -100"},
        {"/cases/0/skins/0/normalCurrencyWorth", -0.5,
         "catalog.json: cases[0].skins[0].normalCurrencyWorth: an amount must be 0 or more, not "
         "-0.5"},
        {"/defaultNormalCurrency", -1,
         "catalog.json: defaultNormalCurrency: an amount must be 0 or more, not -1"},
        {"/inventoryMaxSize", -5,
         "catalog.json: inventoryMaxSize: the inventory must hold 1 skin or more, not -5"},
        {"/inventoryMaxSize", 0,
         "catalog.json: inventoryMaxSize: the inventory must hold 1 skin or more, not 0"},
        {"/musicVolume", 5, "catalog.json: musicVolume: must be from 0 to 1, not 5"},
        {"/musicVolume", -0.1, "catalog.json: musicVolume: must be from 0 to 1, not -0.1"},
        {"/reel/animationCurve", Json::array(),
         "catalog.json: reel.animationCurve: needs at least one key"},
        {"/reel/animationCurve/1/value", 0.9,
         "catalog.json: reel.animationCurve: the last key's value 0.8999999761581421 is below 1, "
         "so the reel would never arrive"},
        {"/rarities/1/names", Json::array({"Selten"}),
         "catalog.json: rarities[1].names: must be an object of language tags and names, not "
         "[\"Selten\"]"},
        {"/rarities/1/names", Json{{"de", 3}},
         "catalog.json: rarities[1].names.de: must be a string, not 3"},
        {"/rarities/1/names", Json{{"de", ""}},
         "catalog.json: rarities[1].names.de: a name must have 1 to 64 bytes, not 0"},
        {"/rarities/1/names", Json{{"de", std::string(65, 'x')}},
         "catalog.json: rarities[1].names.de: a name must have 1 to 64 bytes, not 65"},
        {"/rarities/1/names", Json{{"German", "Selten"}},
         "catalog.json: rarities[1].names: \"German\" is not a language tag (like \"de\" or "
         "\"pt-BR\")"},
        {"/rarities/1/names", Json{{"pt-", "Raro"}},
         "catalog.json: rarities[1].names: \"pt-\" is not a language tag (like \"de\" or "
         "\"pt-BR\")"},
        {"/rarities/1/names", Json{{"pt-BR", "Raro"}, {"PT-br", "Raro"}},
         "catalog.json: rarities[1].names.pt-BR: names the language of \"PT-br\" again"},
        {"/rarities", Json::array(),
         "catalog.json: cases[0].skins[0].rarityIndex: 1 is outside the rarity table (which is "
         "empty)"},
    };
    for (const Case& c : cases) {
        Json document = ValidDocument();
        // A JSON pointer gives the path to one value, with list positions as numbers:
        // "/cases/1/caseName" is the name of the second case.
        Json::json_pointer pointer(c.pointer);
        if (c.value.is_null()) {
            // A value can be removed only through its parent, so the pointer is split: for
            // "/cases/1/caseName" the parent is "/cases/1" and the last part "caseName". The last
            // part is passed as a key, so a null value works for a field of an object but not for
            // an element of a list.
            document[pointer.parent_pointer()].erase(pointer.back());
        } else {
            // Assigning through the pointer also creates a field that is not there yet, which the
            // cases for "/rarities/1/names" need because the second rarity has no names.
            document[pointer] = c.value;
        }
        try {
            ParseAuthoredContent(document.dump(), "catalog.json", Engine::Log());
            ADD_FAILURE() << c.pointer << ": accepted";
        } catch (const ContentError& error) {
            // The pointer is printed with a mismatch, since several cases share the same kind of
            // message.
            EXPECT_EQ(std::string(error.what()), c.message) << c.pointer;
        }
    }
}

TEST(AuthoredContent, ARarityNamesAtMostSoManyLanguages) {
    Json document = ValidDocument();
    Json names = Json::object();
    // The loop includes the limit itself, so it makes 65 names where 64 are allowed. The tags are
    // "x" and two letters counted in base 26: 0 gives "xaa", 27 gives "xbb" and 64 gives "xcm".
    // They have to differ and look like language tags, or another rule would refuse the document
    // first.
    for (std::size_t i = 0; i <= maxRarityNames; ++i) {
        names["x" + std::string(1, static_cast<char>('a' + i / 26)) +
              std::string(1, static_cast<char>('a' + i % 26))] = "Name";
    }
    document["rarities"][1]["names"] = names;
    try {
        ParseAuthoredContent(document.dump(), "catalog.json", Engine::Log());
        ADD_FAILURE() << "accepted";
    } catch (const ContentError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "catalog.json: rarities[1].names: may name at most 64 languages, not 65");
    }
    // Taking away one entry leaves exactly 64, which must be accepted, so the limit is tested from
    // both sides.
    names.erase(names.begin());
    document["rarities"][1]["names"] = names;
    EXPECT_EQ(ParseAuthoredContent(document.dump(), "catalog.json", Engine::Log())
                  .raritys[1]
                  ->names.size(),
              maxRarityNames);
}

TEST(AuthoredContent, RefusesDocumentsThatAreNotACatalog) {
    // The return type is spelled out because both returns would otherwise be deduced as const
    // char*, and the text of the exception is gone once the handler ends.
    auto messageOf = [](const std::string& text) -> std::string {
        try {
            ParseAuthoredContent(text, "catalog.json", Engine::Log());
            return "accepted";
        } catch (const ContentError& error) {
            return error.what();
        }
    };
    // The value in the message is printed from the parsed document, so the space in the input is
    // not in the output.
    EXPECT_EQ(messageOf("[1, 2]"), "catalog.json: the document must be an object, not [1,2]");
    // These lists are never closed, yet the message is about depth: the limit of 64 levels has to
    // stop the reading before the missing ends are noticed.
    EXPECT_EQ(messageOf(std::string(1000, '[')), "catalog.json: nested deeper than 64 levels");
    EXPECT_EQ(messageOf("{\"saveVersion\": 1,").rfind("catalog.json: not valid JSON: ", 0), 0u);
}

// The file name is joined to the folder and the whole path appears in the message, even when the
// folder itself does not exist.
TEST(AuthoredContent, AMissingFolderNamesTheFile) {
    try {
        LoadAuthoredContent("/nonexistent/content", Engine::Log());
        FAIL() << "loaded";
    } catch (const ContentError& error) {
        EXPECT_EQ(std::string(error.what()), "/nonexistent/content/catalog.json: cannot be opened");
    }
}

// The largest 32-bit float is about 3.4e38. One skin with a weight of 3e38 fits below it, but two
// in the same case add up to 6e38, although each weight is valid by itself.
TEST(AuthoredContent, RefusesACaseWhoseTotalWeightOverflowsAFloat) {
    Json document = ValidDocument();
    document["rarities"][0]["weight"] = 3e38;
    // The skin starts out with rarity 1, whose weight is 0, so it has to be moved to the heavy
    // rarity for the sum to grow.
    document["cases"][0]["skins"][0]["rarityIndex"] = 0;
    // One such weight fits; a second in the same case does not.
    const AuthoredContent fits =
        ParseAuthoredContent(document.dump(), "catalog.json", Engine::Log());
    EXPECT_EQ(fits.raritys[0]->weight, 3e38f);
    EXPECT_EQ(fits.cases[0]->skins[0]->rarityIndex, 0);
    // The copy also repeats the skin's name, which is allowed, so the weight is what gets the
    // document refused.
    document["cases"][0]["skins"].push_back(document["cases"][0]["skins"][0]);
    try {
        ParseAuthoredContent(document.dump(), "catalog.json", Engine::Log());
        ADD_FAILURE() << "accepted";
    } catch (const ContentError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "catalog.json: cases[0]: the rarity weights of the case's skins add up to more "
                  "than a 32-bit float holds; make the weights smaller");
    }
}

TEST(AuthoredContent, RepeatedNamesAreAllowedWithOneWarningEach) {
    Json document = ValidDocument();
    Json skin = document["cases"][0]["skins"][0];
    Json other = skin;
    other["skinName"] = "Bow | Dusk";
    // Puts "Blade | Dawn" at places 0, 2 and 3 and "Bow | Dusk" at 1 and 4.
    document["cases"][0]["skins"] = Json::array({skin, other, skin, skin, other});
    // The three appended cases give the order Crate, Empty, Crate, Empty, Crate. The copies are
    // made after the skins were replaced, so each Crate holds the same five skins.
    document["cases"].push_back(document["cases"][0]);
    document["cases"].push_back(document["cases"][1]);
    document["cases"].push_back(document["cases"][0]);
    document["rarities"].push_back(document["rarities"][0]);
    Engine::Log catalogLog;
    // The sink has to be attached before parsing to collect the warnings. It is declared after the
    // log it refers to, so it is destroyed before it.
    Engine::MemoryLogSink log(catalogLog);
    AuthoredContent content = ParseAuthoredContent(document.dump(), "catalog.json", catalogLog);
    // Cases with repeated names are all kept; none is merged or dropped.
    EXPECT_EQ(content.cases.Count(), 5);
    const std::string allowed =
        "; this is allowed, and their owned counts follow their order in the catalog";
    // The order counts, because the lines are compared as a list: first rarities, then cases, then
    // the skins of one case after another. A name shared by three entries gives one line that
    // lists them all, not a line per pair.
    std::vector<std::string> expected = {
        "catalog.json: rarities[0] and rarities[2] share the rarity name \"Common\"; this is "
        "allowed, and the statistics count each by its place in the list",
        "catalog.json: cases[0], cases[2] and cases[4] share the case name \"Crate\"" + allowed,
        "catalog.json: cases[1] and cases[3] share the case name \"Empty\"" + allowed,
    };
    // Only the Crate cases have skins. A skin name is compared within its own case, so "Blade |
    // Dawn" is reported once for each of the three and not across them.
    for (int i : {0, 2, 4}) {
        const std::string skins = "cases[" + std::to_string(i) + "].skins";
        expected.push_back("catalog.json: " + skins + "[0], " + skins + "[2] and " + skins +
                           "[3] share the skin name \"Blade | Dawn\"" + allowed);
        expected.push_back("catalog.json: " + skins + "[1] and " + skins +
                           "[4] share the skin name \"Bow | Dusk\"" + allowed);
    }
    // Comparing the whole list also rules out extra warnings: there must be exactly 3 + 3 * 2 = 9
    // lines.
    EXPECT_EQ(log.lines, expected);
}
