#include "game/data/AuthoredContent.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace {

using Json = nlohmann::json;

constexpr int maximumNesting = 64;

std::string Describe(const Json& value) {
    std::string text = value.dump();
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

// A value of the document with its JSON path, for errors that say where.
class Node {
public:
    Node(const Json& json, std::string jsonPath, const std::string& file)
        : value(json), path(std::move(jsonPath)), fileLabel(file) {}

    [[noreturn]] void Fail(const std::string& rule) const {
        throw ContentError(fileLabel + ": " + (path.empty() ? "" : path + ": ") + rule);
    }

    Node operator[](const char* key) const {
        if (!value.is_object()) {
            Fail("must be an object, not " + Describe(value));
        }
        auto found = value.find(key);
        std::string childPath = path.empty() ? key : path + "." + key;
        if (found == value.end()) {
            Node(value, childPath, fileLabel).Fail("is missing");
        }
        return Node(*found, childPath, fileLabel);
    }

    std::size_t Size() const { return ArrayValue().size(); }
    Node At(std::size_t index) const {
        return Node(ArrayValue()[index], path + "[" + std::to_string(index) + "]", fileLabel);
    }

    std::string String() const {
        if (!value.is_string()) {
            Fail("must be a string, not " + Describe(value));
        }
        return value.get<std::string>();
    }
    bool Bool() const {
        if (!value.is_boolean()) {
            Fail("must be true or false, not " + Describe(value));
        }
        return value.get<bool>();
    }
    float Float() const {
        if (!value.is_number()) {
            Fail("must be a number, not " + Describe(value));
        }
        double number = value.get<double>();
        if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
            Fail(Describe(value) + " does not fit a 32-bit float");
        }
        return static_cast<float>(number);
    }
    int Int() const {
        if (!value.is_number_integer()) {
            Fail("must be a whole number, not " + Describe(value));
        }
        if (value.is_number_unsigned() ? value.get<std::uint64_t>() > std::numeric_limits<int>::max()
                                       : value.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                             value.get<std::int64_t>() > std::numeric_limits<int>::max()) {
            Fail(Describe(value) + " does not fit a 32-bit integer");
        }
        return static_cast<int>(value.get<std::int64_t>());
    }
    Engine::Color Color() const;
    int Choice(std::initializer_list<const char*> names) const;

    const Json& value;
    const std::string path;

private:
    const Json& ArrayValue() const {
        if (!value.is_array()) {
            Fail("must be a list, not " + Describe(value));
        }
        return value;
    }

    const std::string& fileLabel;
};

float HexChannel(const Node& node, const std::string& text, std::size_t at) {
    auto digit = [&](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        node.Fail("\"" + text + "\" is not a colour (#RRGGBB or #RRGGBBAA)");
    };
    return static_cast<float>(digit(text[at]) * 16 + digit(text[at + 1])) / 255.0f;
}

Engine::Color Node::Color() const {
    if (value.is_string()) {
        std::string text = String();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
            Fail("\"" + text + "\" is not a colour (#RRGGBB or #RRGGBBAA)");
        }
        float alpha = text.size() == 9 ? HexChannel(*this, text, 7) : 1.0f;
        return {HexChannel(*this, text, 1), HexChannel(*this, text, 3), HexChannel(*this, text, 5),
                alpha};
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        float alpha = value.size() == 4 ? At(3).Float() : 1.0f;
        return {At(0).Float(), At(1).Float(), At(2).Float(), alpha};
    }
    Fail("must be a colour: \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] from 0 to 1");
}

int Node::Choice(std::initializer_list<const char*> names) const {
    std::string text = String();
    int index = 0;
    std::string allowed;
    for (const char* name : names) {
        if (text == name) {
            return index;
        }
        allowed += (index == 0 ? "" : ", ") + std::string(name);
        ++index;
    }
    Fail("\"" + text + "\" is not one of " + allowed);
}

std::shared_ptr<Rarity> ReadRarity(const Node& node) {
    auto rarity = std::make_shared<Rarity>();
    rarity->rarityName = node["rarityName"].String();
    rarity->mainColor = node["mainColor"].Color();
    Node weight = node["weight"];
    rarity->weight = weight.Float();
    if (rarity->weight < 0) {
        weight.Fail("a weight must be 0 or more, not " + Describe(weight.value));
    }
    rarity->soundName = node["soundName"].String();
    return rarity;
}

Engine::SpriteRef ReadSprite(const Node& node) {
    return std::make_shared<const Engine::Sprite>(Engine::Sprite{node.String()});
}

std::shared_ptr<Skin> ReadSkin(const Node& node, int rarityCount) {
    auto skin = std::make_shared<Skin>();
    skin->skinName = node["skinName"].String();
    skin->normalCurrencyWorth = node["normalCurrencyWorth"].Float();
    Node rarityIndex = node["rarityIndex"];
    skin->rarityIndex = rarityIndex.Int();
    if (skin->rarityIndex < 0 || skin->rarityIndex >= rarityCount) {
        rarityIndex.Fail(std::to_string(skin->rarityIndex) + " is outside the rarity table (" +
                         (rarityCount == 0 ? std::string("which is empty")
                                           : "0.." + std::to_string(rarityCount - 1)) +
                         ")");
    }
    skin->iconSprite = ReadSprite(node["icon"]);
    return skin;
}

std::shared_ptr<CaseObject> ReadCase(const Node& node, int rarityCount) {
    auto caseObject = std::make_shared<CaseObject>();
    caseObject->caseName = node["caseName"].String();
    caseObject->iconSprite = ReadSprite(node["icon"]);
    caseObject->mainColor = node["mainColor"].Color();
    caseObject->free = node["free"].Bool();
    caseObject->normalCurrencyOpenCost = node["normalCurrencyOpenCost"].Float();
    Node skins = node["skins"];
    for (std::size_t i = 0; i < skins.Size(); ++i) {
        caseObject->skins.Add(ReadSkin(skins.At(i), rarityCount));
    }
    return caseObject;
}

ReelTuning ReadReel(const Node& node) {
    ReelTuning reel;
    Node duration = node["transitionDuration"];
    reel.transitionDuration = duration.Float();
    if (!(reel.transitionDuration > 0)) {
        duration.Fail("must be more than 0 seconds");
    }
    Node pause = node["timeToWaitAtEnd"];
    reel.timeToWaitAtEnd = pause.Float();
    if (reel.timeToWaitAtEnd < 0) {
        pause.Fail("must be 0 seconds or more");
    }
    Node keys = node["animationCurve"];
    std::vector<Engine::Keyframe> keyframes;
    for (std::size_t i = 0; i < keys.Size(); ++i) {
        Node key = keys.At(i);
        keyframes.push_back({key["time"].Float(), key["value"].Float(), key["inTangent"].Float(),
                             key["outTangent"].Float()});
    }
    if (keyframes.empty()) {
        keys.Fail("needs at least one key");
    }
    reel.animationCurve = Engine::AnimationCurve(std::move(keyframes));
    // The reel arrives only when the curve's progress reaches 1 and stays there.
    float last = reel.animationCurve.Keys().back().value;
    if (!(last >= 1)) {
        keys.Fail("the last key's value " + Describe(Json(last)) +
                  " is below 1, so the reel would never arrive");
    }
    return reel;
}

Json ParseJson(std::string_view text, const std::string& fileLabel) {
    try {
        return Json::parse(text, [](int depth, Json::parse_event_t, Json&) {
            if (depth > maximumNesting) {
                throw ContentError("nested deeper than " + std::to_string(maximumNesting) + " levels");
            }
            return true;
        });
    } catch (const Json::exception& error) {
        throw ContentError(fileLabel + ": not valid JSON: " + error.what());
    } catch (const ContentError& error) {
        throw ContentError(fileLabel + ": " + error.what());
    }
}

} // namespace

AuthoredContent ParseAuthoredContent(std::string_view text, const std::string& fileLabel) {
    Json document = ParseJson(text, fileLabel);
    Node root(document, "", fileLabel);
    if (!document.is_object()) {
        root.Fail("the document must be an object, not " + Describe(document));
    }
    AuthoredContent content;
    content.saveVersion = root["saveVersion"].Float();
    content.defaultNormalCurrency = root["defaultNormalCurrency"].Float();
    content.inventoryMaxSize = root["inventoryMaxSize"].Int();
    content.casesSortMode = root["casesSortMode"].Choice({"name", "price"});
    content.skinsSortMode = root["skinsSortMode"].Choice({"name", "price", "rarity"});
    content.inventorySortMode = root["inventorySortMode"].Choice({"name", "price", "rarity", "amount"});
    content.reel = ReadReel(root["reel"]);
    Node rarities = root["rarities"];
    for (std::size_t i = 0; i < rarities.Size(); ++i) {
        content.raritys.Add(ReadRarity(rarities.At(i)));
    }
    Node cases = root["cases"];
    for (std::size_t i = 0; i < cases.Size(); ++i) {
        content.cases.Add(ReadCase(cases.At(i), content.raritys.Count()));
    }
    return content;
}

AuthoredContent LoadAuthoredContent(const std::filesystem::path& folder) {
    std::filesystem::path file = folder / "catalog.json";
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw ContentError(file.string() + ": cannot be opened");
    }
    std::ostringstream text;
    text << stream.rdbuf();
    if (stream.bad()) {
        throw ContentError(file.string() + ": cannot be read");
    }
    AuthoredContent content = ParseAuthoredContent(text.str(), file.string());
    content.folder = folder;
    return content;
}
