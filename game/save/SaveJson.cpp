#include "game/save/SaveJson.h"

#include "game/data/JsonDocument.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

using Json = nlohmann::json;
// Written in the record graph's own member order.
using OrderedJson = nlohmann::ordered_json;

namespace {

OrderedJson FloatJson(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // The float's shortest form, carried by the double nearest to it, prints as that form.
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::strtod(std::string(text, end).c_str(), nullptr);
}

float ReadFloat(const JsonNode& node) {
    if (node.value.is_string()) {
        std::string text = node.String();
        if (text == "NaN") {
            return std::numeric_limits<float>::quiet_NaN();
        }
        if (text == "Infinity" || text == "-Infinity") {
            float infinity = std::numeric_limits<float>::infinity();
            return text[0] == '-' ? -infinity : infinity;
        }
        node.Fail("must be a number, \"NaN\", \"Infinity\" or \"-Infinity\", not \"" + text + "\"");
    }
    return node.Float();
}

} // namespace

std::string SaveToJson(const SaveData& saveData) {
    OrderedJson cases = nullptr;
    if (const auto& records = saveData.caseManagerSaveData.casesSaveData) {
        cases = OrderedJson::array();
        for (const auto& record : *records) {
            if (!record) {
                cases.push_back(nullptr);
                continue;
            }
            OrderedJson skins = nullptr;
            if (record->skins) {
                skins = OrderedJson::array();
                for (const auto& skin : *record->skins) {
                    skins.push_back(skin ? OrderedJson{{"uniqueID", skin->uniqueID},
                                                       {"amountOwned", skin->amountOwned}}
                                         : OrderedJson(nullptr));
                }
            }
            cases.push_back(OrderedJson{{"uniqueID", record->uniqueID}, {"skins", skins}});
        }
    }
    const auto& ads = saveData.adManagerSaveData;
    const auto& audio = saveData.audioManagerSaveData;
    OrderedJson document = OrderedJson::object();
    document["savedVersion"] = FloatJson(saveData.savedVersion);
    document["adManagerSaveData"] = {{"playedGames", ads.playedGames},
                                     {"removedAdvertisements", ads.removedAdvertisements}};
    document["audioManagerSaveData"] = {{"soundOn", audio.soundOn},
                                        {"musicOn", audio.musicOn},
                                        {"soundVolume", FloatJson(audio.soundVolume)},
                                        {"musicVolume", FloatJson(audio.musicVolume)}};
    document["caseManagerSaveData"] = {{"casesSaveData", cases}};
    document["currencyManagerSaveData"] = {
        {"normalCurrency", FloatJson(saveData.currencyManagerSaveData.normalCurrency)}};
    return document.dump(2) + "\n";
}

SaveData SaveFromJson(std::string_view text, const std::string& fileLabel) {
    Json document = ParseJsonDocument(text, fileLabel);
    JsonNode root(document, "", fileLabel);
    if (!document.is_object()) {
        root.Fail("the document must be an object, not " + DescribeJson(document));
    }
    SaveData saveData;
    saveData.savedVersion = ReadFloat(root["savedVersion"]);
    JsonNode ads = root["adManagerSaveData"];
    saveData.adManagerSaveData.playedGames = ads["playedGames"].Int();
    saveData.adManagerSaveData.removedAdvertisements = ads["removedAdvertisements"].Bool();
    JsonNode audio = root["audioManagerSaveData"];
    saveData.audioManagerSaveData.soundOn = audio["soundOn"].Bool();
    saveData.audioManagerSaveData.musicOn = audio["musicOn"].Bool();
    saveData.audioManagerSaveData.soundVolume = ReadFloat(audio["soundVolume"]);
    saveData.audioManagerSaveData.musicVolume = ReadFloat(audio["musicVolume"]);
    JsonNode cases = root["caseManagerSaveData"]["casesSaveData"];
    auto records = std::make_shared<CaseSaveDataList>();
    for (std::size_t i = 0; i < cases.Size(); ++i) {
        JsonNode caseNode = cases.At(i);
        auto record = std::make_shared<CaseSaveData>();
        record->uniqueID = caseNode["uniqueID"].String();
        JsonNode skins = caseNode["skins"];
        record->skins = std::make_shared<SkinSaveDataList>(MakeSkinRecords(skins.Size()));
        for (std::size_t j = 0; j < skins.Size(); ++j) {
            JsonNode skinNode = skins.At(j);
            SkinSaveData& skin = *(*record->skins)[j];
            skin.uniqueID = skinNode["uniqueID"].String();
            skin.amountOwned = skinNode["amountOwned"].Int();
        }
        records->push_back(std::move(record));
    }
    saveData.caseManagerSaveData.casesSaveData = std::move(records);
    saveData.currencyManagerSaveData.normalCurrency =
        ReadFloat(root["currencyManagerSaveData"]["normalCurrency"]);
    return saveData;
}
