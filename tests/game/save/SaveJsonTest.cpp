#include "game/save/SaveJson.h"

#include "game/data/JsonDocument.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {
SaveData Sample() {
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
    std::string json = SaveToJson(Sample());
    for (const char* piece :
         {"\"savedVersion\": 1.1,", "\"playedGames\": 3", "\"soundVolume\": 0.1,",
          "\"musicVolume\": 0.333", "\"normalCurrency\": 1234.56", "\"amountOwned\": 5",
          "\"uniqueID\": \"w4Q=\""}) {
        EXPECT_NE(json.find(piece), std::string::npos) << piece << "\n" << json;
    }
}

TEST(SaveJson, ReadsBackWhatItWrites) {
    SaveData original = Sample();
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
    const Case cases[] = {
        {"/caseManagerSaveData/casesSaveData", nullptr,
         "save.json: caseManagerSaveData.casesSaveData: must be a list, not null"},
        {"/caseManagerSaveData/casesSaveData/0/skins/0/amountOwned", "5",
         "save.json: caseManagerSaveData.casesSaveData[0].skins[0].amountOwned: must be a whole "
         "number, not \"5\""},
        {"/audioManagerSaveData/soundVolume", "loud",
         "save.json: audioManagerSaveData.soundVolume: must be a number, \"NaN\", \"Infinity\" or "
         "\"-Infinity\", not \"loud\""},
        {"/adManagerSaveData/removedAdvertisements", 1,
         "save.json: adManagerSaveData.removedAdvertisements: must be true or false, not 1"},
    };
    for (const Case& c : cases) {
        nlohmann::json document = nlohmann::json::parse(SaveToJson(Sample()));
        document[nlohmann::json::json_pointer(c.pointer)] = c.value;
        try {
            SaveFromJson(document.dump(), "save.json");
            ADD_FAILURE() << c.pointer << ": accepted";
        } catch (const DocumentError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
    nlohmann::json missing = nlohmann::json::parse(SaveToJson(Sample()));
    missing.erase("currencyManagerSaveData");
    EXPECT_THROW(SaveFromJson(missing.dump(), "save.json"), DocumentError);
}
