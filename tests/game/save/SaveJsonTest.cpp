/*
 * Checks the JSON form of a save against the structures and against the binary save file.
 * JsonSample gives a valid save; the tests turn it into text with SaveToJson, in most of them
 * change one value, and read it with SaveFromJson, which either returns a save or throws a
 * DocumentError naming the place and the rule. Floats get the most attention, since the text must
 * lead back to the same bits, including NaNs, infinities and the sign of zero.
 */
#include "game/save/SaveJson.h"

#include "game/data/JsonDocument.h"
#include "game/save/SaveFile.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

namespace {
// Values such as 1.1f, 0.1f and 1234.56f have no exact binary form, so a writer that widened them
// to double would print extra digits and fail the text checks.
SaveData JsonSample() {
    SaveData save;
    save.savedVersion = 1.1f;
    save.adManagerSaveData = {3, true};
    save.audioManagerSaveData = {false, true, 0.1f, 0.333f};
    save.currencyManagerSaveData.normalCurrency = 1234.56f;
    auto record = std::make_shared<CaseSaveData>();
    record->uniqueID = "Q2FzZQ==";
    record->skins = std::make_shared<SkinSaveDataList>(MakeSkinRecords(2));
    record->skins->at(0)->uniqueID = "w4Q=";
    record->skins->at(0)->amountOwned = 5;
    record->skins->at(1)->uniqueID = "";
    save.caseManagerSaveData.casesSaveData =
        std::make_shared<CaseSaveDataList>(CaseSaveDataList{record});
    return save;
}
} // namespace

TEST(SaveJson, WritesTheFieldNamesAndShortestFloats) {
    std::string json = SaveToJson(JsonSample());
    // The comma after 1.1 and 0.1 is part of the search, so it marks the end of the number: 0.1f
    // printed as a double would read 0.10000000149011612 and not match.
    for (const char* piece :
         {"\"savedVersion\": 1.1,", "\"playedGames\": 3", "\"soundVolume\": 0.1,",
          "\"musicVolume\": 0.333", "\"normalCurrency\": 1234.56", "\"amountOwned\": 5",
          "\"uniqueID\": \"w4Q=\""}) {
        EXPECT_NE(json.find(piece), std::string::npos) << piece << "\n" << json;
    }
}

TEST(SaveJson, ReadsBackWhatItWrites) {
    SaveData original = JsonSample();
    // JSON has no number for NaN or infinity, so these two fields go through the string forms. NaN
    // is unequal to itself, which is why it is checked with isnan below.
    original.savedVersion = std::numeric_limits<float>::quiet_NaN();
    original.audioManagerSaveData.musicVolume = -std::numeric_limits<float>::infinity();
    SaveData read = SaveFromJson(SaveToJson(original), "save.json");
    EXPECT_TRUE(std::isnan(read.savedVersion));
    EXPECT_EQ(read.adManagerSaveData.playedGames, 3);
    EXPECT_TRUE(read.adManagerSaveData.removedAdvertisements);
    EXPECT_FALSE(read.audioManagerSaveData.soundOn);
    EXPECT_EQ(read.audioManagerSaveData.soundVolume, 0.1f);
    EXPECT_EQ(read.audioManagerSaveData.musicVolume, -std::numeric_limits<float>::infinity());
    EXPECT_EQ(read.currencyManagerSaveData.normalCurrency, 1234.56f);
    const auto& record = read.caseManagerSaveData.casesSaveData->at(0);
    EXPECT_EQ(record->uniqueID, "Q2FzZQ==");
    ASSERT_EQ(record->skins->size(), 2u);
    EXPECT_EQ(record->skins->at(0)->uniqueID, "w4Q=");
    EXPECT_EQ(record->skins->at(0)->amountOwned, 5);
}

TEST(SaveJson, RefusesDocumentsThatAreNotASave) {
    struct Case {
        const char* pointer;
        nlohmann::json value;
        const char* message;
    };
    // Each row replaces one value of an otherwise valid document, so the error can come from that
    // value alone. 0x3F800000 is the bit pattern of 1.0f, so the NaN(0xBITS) form is refused when
    // its bits are not a NaN.
    const Case cases[] = {
        {"/caseManagerSaveData/casesSaveData", nullptr,
         "save.json: caseManagerSaveData.casesSaveData: must be a list, not null"},
        {"/caseManagerSaveData/casesSaveData/0/skins/0/amountOwned", "5",
         "save.json: caseManagerSaveData.casesSaveData[0].skins[0].amountOwned: must be a whole "
         "number, not \"5\""},
        {"/audioManagerSaveData/soundVolume", "loud",
         "save.json: audioManagerSaveData.soundVolume: must be a number, \"NaN\", "
         "\"NaN(0xBITS)\", \"Infinity\" or \"-Infinity\", not \"loud\""},
        {"/audioManagerSaveData/soundVolume", "NaN(0x3F800000)",
         "save.json: audioManagerSaveData.soundVolume: must be a number, \"NaN\", "
         "\"NaN(0xBITS)\", \"Infinity\" or \"-Infinity\", not \"NaN(0x3F800000)\""},
        {"/adManagerSaveData/removedAdvertisements", 1,
         "save.json: adManagerSaveData.removedAdvertisements: must be true or false, not 1"},
    };
    for (const Case& c : cases) {
        nlohmann::json document = nlohmann::json::parse(SaveToJson(JsonSample()));
        document[nlohmann::json::json_pointer(c.pointer)] = c.value;
        try {
            SaveFromJson(document.dump(), "save.json");
            ADD_FAILURE() << c.pointer << ": accepted";
        } catch (const DocumentError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
    nlohmann::json missing = nlohmann::json::parse(SaveToJson(JsonSample()));
    // A missing section is an error and is not filled with defaults.
    missing.erase("currencyManagerSaveData");
    EXPECT_THROW(SaveFromJson(missing.dump(), "save.json"), DocumentError);
}

// A decimal is the float it rounds to (to the nearest, ties to even), read from its own digits:
// through the nearest double it could round twice and land elsewhere.
TEST(SaveJson, ReadsEveryDecimalAsTheFloatItRoundsTo) {
    constexpr float largest = std::numeric_limits<float>::max();
    struct Case {
        const char* text;
        std::optional<float> value; // none: refused
    };
    // Ties go to the even neighbour: 16777217 lies halfway between 16777216 and 16777218 and
    // becomes 16777216. The number ending in 568448 is exactly 2^128 - 2^103; its tie would go up
    // to 2^128, which no float holds, so it is refused, while one less is still the largest float.
    // The smallest float is about 1.4e-45, so 1e-45 is above half of it and rounds up to it, and
    // 1e-46 rounds to zero.
    const Case cases[] = {
        {"0.1", 0.1f},
        {"1e0", 1.0f},
        {"3.4028235e+38", largest},  // the shortest form of the largest float
        {"3.40282347e+38", largest}, // its nine digits
        {"-3.4028235e+38", -largest},
        // 2^128 - 2^103 lies halfway between the largest float and the next power of two.
        {"340282356779733661637539395458142568447", largest},
        {"3.40282356779733661637539395458142568447e38", largest},
        {"340282356779733661637539395458142568448", std::nullopt},
        {"3.5e38", std::nullopt},
        {"-1e39", std::nullopt},
        // Just above halfway between 1 and the next float; its nearest double is that halfway.
        {"1.000000059604644775390626", 0x1.000002p0f},
        {"1.000000059604644775390625", 1.0f},
        // A whole number just above halfway, whose nearest double is that halfway.
        {"18014399583223809", 0x1.000002p54f},
        {"16777217", 16777216.0f},
        {"1e-45", 0x1p-149f},
        {"1e-46", 0.0f},
        {"-1e-46", -0.0f},
        {"-0.0", -0.0f},
        {"-0", 0.0f}, // a whole number: zero has no sign
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        nlohmann::ordered_json document = nlohmann::ordered_json::parse(SaveToJson(JsonSample()));
        std::string text = document.dump();
        const std::string field = "\"normalCurrency\":1234.56";
        ASSERT_NE(text.find(field), std::string::npos);
        // The decimal is spliced into the text as it stands. Assigning it through the JSON library
        // would store it as a double first and lose the digits under test.
        text.replace(text.find(field), field.size(), std::string("\"normalCurrency\":") + c.text);
        if (!c.value) {
            EXPECT_THROW(SaveFromJson(text, "save.json"), DocumentError);
            continue;
        }
        const float read = SaveFromJson(text, "save.json").currencyManagerSaveData.normalCurrency;
        // Compares bits because 0.0f == -0.0f holds, so an ordinary comparison would miss a lost
        // sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(*c.value));
    }
}

// What `save show` prints, imported again, is the same file byte for byte, whatever floats the
// save holds.
TEST(SaveJson, ShowThenImportGivesTheSameFile) {
    // The three NaNs differ only in their bits, so the JSON must carry the bits and not just the
    // fact that the value is a NaN.
    const float values[] = {
        std::bit_cast<float>(std::uint32_t{0x7FC00000}), // the game's NaN
        std::bit_cast<float>(std::uint32_t{0xFFC00000}), // .NET's float.NaN
        std::bit_cast<float>(std::uint32_t{0x7F800001}), // a signalling NaN
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
        -0.0f,
        0x1p-149f,
        -0x1p-149f,
        std::numeric_limits<float>::min(),
        std::numeric_limits<float>::max(),
        -std::numeric_limits<float>::max(),
        0.1f,
        1.1f,
        0.7f,
        16777216.0f,
        1.5f,
    };
    for (float value : values) {
        SCOPED_TRACE(std::bit_cast<std::uint32_t>(value));
        SaveData save = JsonSample();
        save.savedVersion = value;
        save.audioManagerSaveData.soundVolume = value;
        save.audioManagerSaveData.musicVolume = value;
        save.currencyManagerSaveData.normalCurrency = value;
        const std::string file = EncodeSaveFile(save);
        const std::string shown = SaveToJson(DecodeSaveFile(file));
        // The encoded files are compared, not the fields: a NaN would fail a field comparison even
        // when its bits survived.
        EXPECT_EQ(EncodeSaveFile(SaveFromJson(shown, "save.json")), file) << shown;
    }
}
