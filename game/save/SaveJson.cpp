/*
 * Converts a save to JSON text and back. FloatJson and ReadFloat are a matched pair: each special
 * string the first produces is understood by the second, so a change to one needs the same change
 * in the other. SaveToJson tolerates missing lists and records and writes null for them, while
 * SaveFromJson builds each list and record anew from what the text holds. The reader returns a
 * save only after the last field has been read.
 */
#include "game/save/SaveJson.h"

#include "game/data/JsonDocument.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>

using Json = nlohmann::json;
// Written in the record graph's own member order.
using OrderedJson = nlohmann::ordered_json;

namespace {

// The NaN the game makes; any other (a .NET save's float.NaN has the sign bit set) is written
// with its bits, so that importing what `save show` printed gives the same file.
constexpr std::uint32_t plainNaN = 0x7FC00000;
// Shared by the writer and the parser, so that both agree on the prefix.
constexpr const char* nanWithBits = "NaN(0x";

OrderedJson FloatJson(float value) {
    // JSON has no number for NaN or the infinities, and the library would print them as null, so
    // both are turned into strings before the number path.
    if (std::isnan(value)) {
        // NaN compares unequal even to itself, so only the bits can tell one from another:
        // 0xFFC00000 becomes "NaN(0xFFC00000)".
        const auto bits = std::bit_cast<std::uint32_t>(value);
        if (bits == plainNaN) {
            return "NaN";
        }
        char text[24];
        std::snprintf(text, sizeof text, "%s%08X)", nanWithBits, static_cast<unsigned>(bits));
        return text;
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // The float's shortest form, carried by the double nearest to it, prints as that form.
    char text[32];
    // Widening 0.1f directly would print as 0.10000000149011612; going through the text "0.1"
    // gives the double that prints as 0.1. to_chars writes no terminator, hence the string built
    // from the range.
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::strtod(std::string(text, end).c_str(), nullptr);
}

// "NaN(0xHHHHHHHH)": the bits of a NaN, eight hexadecimal digits.
std::optional<float> NaNWithBits(const std::string& text) {
    const std::size_t prefix = std::string_view(nanWithBits).size();
    // The prefix has 6 characters, so the whole text must have 15: prefix, 8 digits and the
    // closing parenthesis. Checking the length first keeps the digit range below inside the
    // string.
    if (text.size() != prefix + 9 || text.compare(0, prefix, nanWithBits) != 0 ||
        text.back() != ')') {
        return std::nullopt;
    }
    std::uint32_t bits = 0;
    const char* digits = text.data() + prefix;
    auto [end, status] = std::from_chars(digits, digits + 8, bits, 16);
    // from_chars stops at the first character that is not a hexadecimal digit and still reports
    // success, so the end position is what rejects "7FC0000G". Eight digits cannot overflow 32
    // bits.
    if (status != std::errc() || end != digits + 8) {
        return std::nullopt;
    }
    const float value = std::bit_cast<float>(bits);
    // Bits that spell an ordinary number are refused: 3F800000 is 1.0, which has to be written as
    // a number.
    return std::isnan(value) ? std::optional<float>(value) : std::nullopt;
}

float ReadFloat(const JsonNode& node) {
    if (node.value.is_string()) {
        std::string text = node.String();
        if (text == "NaN") {
            // Built from the same constant the writer compares with, so plain "NaN" comes back
            // with exactly those bits.
            return std::bit_cast<float>(plainNaN);
        }
        if (std::optional<float> nan = NaNWithBits(text)) {
            return *nan;
        }
        if (text == "Infinity" || text == "-Infinity") {
            float infinity = std::numeric_limits<float>::infinity();
            return text[0] == '-' ? -infinity : infinity;
        }
        // Strings matching none of the forms end here, including a quoted number such as "1.5".
        node.Fail(
            "must be a number, \"NaN\", \"NaN(0xBITS)\", \"Infinity\" or \"-Infinity\", not \"" +
            text + "\"");
    }
    return node.Float();
}

} // namespace

std::string SaveToJson(const SaveData& saveData) {
    // Starts as null so that a missing list stays distinct from an empty one, which is written as
    // []. The skins of each record are handled the same way.
    OrderedJson cases = nullptr;
    if (const auto& records = saveData.caseManagerSaveData.casesSaveData) {
        cases = OrderedJson::array();
        for (const auto& record : *records) {
            if (!record) {
                // The null holds the record's place, so later records keep their index in the
                // array.
                cases.push_back(nullptr);
                continue;
            }
            OrderedJson skins = nullptr;
            if (record->skins) {
                skins = OrderedJson::array();
                for (const auto& skin : *record->skins) {
                    // Both branches must have the same type, hence the explicit OrderedJson around
                    // the null.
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
    // The ordered type keeps keys as inserted, so the order of these assignments is the order in
    // the text.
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
    // Checked before the first field is looked up, so that a top-level array or number is reported
    // as such.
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
    // Every list is as long as it is full, as the game makes its lists, so that a save the game
    // wrote comes back byte for byte (the lists' capacities are in the file).
    auto records = std::make_shared<CaseSaveDataList>();
    // Without this, push_back could grow the list beyond its size, for example to a capacity of 8
    // for 5 records.
    records->reserve(cases.Size());
    for (std::size_t i = 0; i < cases.Size(); ++i) {
        JsonNode caseNode = cases.At(i);
        auto record = std::make_shared<CaseSaveData>();
        record->uniqueID = caseNode["uniqueID"].String();
        JsonNode skins = caseNode["skins"];
        // The skin records already exist at their final number when the loop starts, and it fills
        // them in place instead of appending.
        record->skins = std::make_shared<SkinSaveDataList>(MakeSkinRecords(skins.Size()));
        for (std::size_t j = 0; j < skins.Size(); ++j) {
            JsonNode skinNode = skins.At(j);
            SkinSaveData& skin = *(*record->skins)[j];
            skin.uniqueID = skinNode["uniqueID"].String();
            skin.amountOwned = skinNode["amountOwned"].Int();
        }
        records->push_back(std::move(record));
    }
    // An empty array in the text gives an empty list here, not a null pointer.
    saveData.caseManagerSaveData.casesSaveData = std::move(records);
    saveData.currencyManagerSaveData.normalCurrency =
        ReadFloat(root["currencyManagerSaveData"]["normalCurrency"]);
    return saveData;
}
