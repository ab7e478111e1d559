/*
 * Turns the authored content document into AuthoredContent and stops at the first value outside
 * its limits, with an error naming the entry. The work is a coroutine that pauses once, after the
 * text is parsed; ParseAuthoredContent simply runs it to the end. Rarities are read before cases,
 * because each skin's rarityIndex is checked against that table and each case's weights are summed
 * from it. Repeated names are only logged, once all lists are complete. Results go straight into
 * the caller's object, so after a failure it holds whatever was read up to then.
 */
#include "game/data/AuthoredContent.h"

#include "engine/core/Log.h"
#include "engine/text/Texts.h"
#include "game/data/JsonDocument.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <map>

namespace {

// The longest the reel may take to arrive, or wait once it has, in seconds: a longer one holds
// the player on the reel screen with the cost already paid.
constexpr float longestReelTime = 60;

// An amount of currency (a cost, a worth, a wallet): finite and 0 or more, so that nothing pays
// the player for opening it or takes money for selling it.
float ReadAmount(const JsonNode& node) {
    const float value = node.Float();
    // The negated test also refuses NaN, which a plain value < 0 would let through.
    if (!(value >= 0)) {
        node.Fail("an amount must be 0 or more, not " + DescribeJson(node.value));
    }
    return value;
}

// A number from `low` to `high`, both included; `range` says so in the message.
float ReadInRange(const JsonNode& node, float low, float high, const char* range) {
    float value = node.Float();
    // Negated as in ReadAmount, so NaN counts as out of range; both bounds themselves pass.
    if (!(value >= low && value <= high)) {
        node.Fail(std::string("must be from ") + range + ", not " + DescribeJson(node.value));
    }
    return value;
}

// A BCP 47 language tag as the message catalogs name their languages: two or three letters, then
// subtags of one to eight letters or digits after a '-' ("de", "pt-BR", "zh-Hant-TW").
bool IsLanguageTag(const std::string& tag) {
    std::size_t start = 0;
    // The <= lets an empty last subtag be examined: for "de-" the second round starts at 3, the
    // tag's size, finds length 0 and refuses it. An empty tag fails the same way in the first
    // round. For "pt-BR" the rounds cover 0 to 2 and 3 to 5, and start then becomes 6, which ends
    // the loop.
    for (int subtag = 0; start <= tag.size(); ++subtag) {
        std::size_t end = tag.find('-', start);
        if (end == std::string::npos) {
            end = tag.size();
        }
        const std::size_t length = end - start;
        if (subtag == 0 ? length < 2 || length > 3 : length < 1 || length > 8) {
            return false;
        }
        for (std::size_t i = start; i < end; ++i) {
            // isalpha and isdigit are undefined for negative values, which a plain char above 127
            // can have.
            const unsigned char c = static_cast<unsigned char>(tag[i]);
            // Digits count only after the first subtag, so "d3" is refused. The test against 127
            // keeps out bytes that some locales class as letters.
            if (!(std::isalpha(c) || (subtag > 0 && std::isdigit(c))) || c > 127) {
                return false;
            }
        }
        start = end + 1;
    }
    return true;
}

// "names": {"de": "Selten", "pt-BR": "Raro"}: at most maxRarityNames, each name 1 to
// maxRarityNameBytes bytes, each language once.
std::vector<std::pair<std::string, std::string>> ReadRarityNames(const JsonNode& node) {
    if (!node.value.is_object()) {
        node.Fail("must be an object of language tags and names, not " + DescribeJson(node.value));
    }
    if (node.value.size() > maxRarityNames) {
        node.Fail("may name at most " + std::to_string(maxRarityNames) + " languages, not " +
                  std::to_string(node.value.size()));
    }
    std::vector<std::pair<std::string, std::string>> names;
    for (const auto& item : node.value.items()) {
        const std::string& tag = item.key();
        if (!IsLanguageTag(tag)) {
            node.Fail(DescribeJson(tag) + " is not a language tag (like \"de\" or \"pt-BR\")");
        }
        // Taken as a node of its own so that the failures below point at this language's entry and
        // not at the whole object.
        const JsonNode name = node[tag.c_str()];
        // Keys of one object already differ as strings, so this catches two spellings that
        // SameLanguageTag treats as one language. The limit on the number of names keeps the
        // nested loop short.
        for (const auto& [earlier, _] : names) {
            if (Engine::Text::SameLanguageTag(earlier, tag)) {
                name.Fail("names the language of \"" + earlier + "\" again");
            }
        }
        std::string text = name.String();
        // The limit counts bytes, not characters: an accented letter takes two or more in UTF-8.
        if (text.empty() || text.size() > maxRarityNameBytes) {
            name.Fail("a name must have 1 to " + std::to_string(maxRarityNameBytes) +
                      " bytes, not " + std::to_string(text.size()));
        }
        names.emplace_back(tag, std::move(text));
    }
    return names;
}

std::shared_ptr<Rarity> ReadRarity(const JsonNode& node) {
    auto rarity = std::make_shared<Rarity>();
    rarity->rarityName = node["rarityName"].String();
    rarity->mainColor = node["mainColor"].Color();
    JsonNode weight = node["weight"];
    rarity->weight = weight.Float();
    if (rarity->weight < 0) {
        weight.Fail("a weight must be 0 or more, not " + DescribeJson(weight.value));
    }
    rarity->soundName = node["soundName"].String();
    // The names are optional; without them the list stays empty and rarityName is all there is.
    if (node.value.contains("names")) {
        rarity->names = ReadRarityNames(node["names"]);
    }
    return rarity;
}

Engine::SpriteRef ReadSprite(const JsonNode& node) {
    // Only the string is stored. Nothing is opened here, so an icon that does not exist is not
    // noticed at this point, and two entries with the same icon get separate Sprite objects.
    return std::make_shared<const Engine::Sprite>(Engine::Sprite{node.String()});
}

std::shared_ptr<Skin> ReadSkin(const JsonNode& node, int rarityCount) {
    auto skin = std::make_shared<Skin>();
    skin->skinName = node["skinName"].String();
    skin->normalCurrencyWorth = ReadAmount(node["normalCurrencyWorth"]);
    JsonNode rarityIndex = node["rarityIndex"];
    skin->rarityIndex = rarityIndex.Int();
    // CheckTotalWeight indexes the rarity table with this value unchecked, so it has to be valid
    // from here on. With five rarities 0 to 4 pass, and 5 fails with the range "0..4" in the
    // message. An empty table refuses every index, hence its own wording.
    if (skin->rarityIndex < 0 || skin->rarityIndex >= rarityCount) {
        rarityIndex.Fail(std::to_string(skin->rarityIndex) + " is outside the rarity table (" +
                         (rarityCount == 0 ? std::string("which is empty")
                                           : "0.." + std::to_string(rarityCount - 1)) +
                         ")");
    }
    skin->iconSprite = ReadSprite(node["icon"]);
    return skin;
}

// Names may repeat (their records pair up by order, the statistics go by a rarity's place), which
// an author may not mean: one log line per repeated name, with every place it stands.
template <class Entry, class NameOf>
void WarnOfRepeatedNames(const std::vector<Entry>& entries, NameOf nameOf,
                         const std::string& fileLabel, const std::string& listPath,
                         const char* what, const char* consequence, const Engine::Log& log) {
    std::map<std::string, std::vector<std::size_t>> places;
    std::vector<std::string> order;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto& at = places[nameOf(entries[i])];
        // A name is queued when its second place turns up, so it is reported once however often it
        // repeats, and names used once never are. For A, B, B, A the order is B, then A.
        if (at.size() == 1) {
            order.push_back(nameOf(entries[i]));
        }
        at.push_back(i);
    }
    for (const std::string& name : order) {
        const std::vector<std::size_t>& at = places[name];
        std::string where;
        // Places 0, 2 and 5 in "rarities" come out as "rarities[0], rarities[2] and rarities[5]".
        for (std::size_t i = 0; i < at.size(); ++i) {
            where += (i == 0               ? ""
                      : i + 1 == at.size() ? " and "
                                           : ", ") +
                     listPath + "[" + std::to_string(at[i]) + "]";
        }
        log.Write(fileLabel + ": " + where + " share the " + what + " name \"" + name +
                  "\"; this is allowed, and " + consequence);
    }
}

// The draw adds the case's weights up as floats; a sum past the largest float would give every
// draw to the last skin.
void CheckTotalWeight(const JsonNode& node, const CaseObject& caseObject,
                      const RarityList& rarities) {
    // The sum is kept twice. The float total overflows to infinity for two weights of 2e38. The
    // double catches a sum that float rounding hides: the largest float plus 1e30 is still the
    // largest float in 32 bits, but is visibly above it in the double.
    float total = 0;
    double exact = 0;
    for (const auto& skin : caseObject.skins) {
        const float weight = rarities[skin->rarityIndex]->weight;
        total += weight;
        exact += weight;
    }
    if (!std::isfinite(total) || exact > std::numeric_limits<float>::max()) {
        node.Fail("the rarity weights of the case's skins add up to more than a 32-bit float "
                  "holds; make the weights smaller");
    }
}

std::shared_ptr<CaseObject> ReadCase(const JsonNode& node, const RarityList& rarities) {
    const int rarityCount = rarities.Count();
    auto caseObject = std::make_shared<CaseObject>();
    caseObject->caseName = node["caseName"].String();
    caseObject->iconSprite = ReadSprite(node["icon"]);
    caseObject->mainColor = node["mainColor"].Color();
    caseObject->free = node["free"].Bool();
    caseObject->normalCurrencyOpenCost = ReadAmount(node["normalCurrencyOpenCost"]);
    JsonNode skins = node["skins"];
    for (std::size_t i = 0; i < skins.Size(); ++i) {
        caseObject->skins.Add(ReadSkin(skins.At(i), rarityCount));
    }
    // Runs after the loop because it needs all the skins, whose rarity indexes ReadSkin has
    // checked by then.
    CheckTotalWeight(node, *caseObject, rarities);
    return caseObject;
}

ReelTuning ReadReel(const JsonNode& node) {
    ReelTuning reel;
    JsonNode duration = node["transitionDuration"];
    reel.transitionDuration = duration.Float();
    // Zero is refused here, unlike for timeToWaitAtEnd, where it means no wait.
    if (!(reel.transitionDuration > 0 && reel.transitionDuration <= longestReelTime)) {
        duration.Fail("must be more than 0 seconds and at most 60, not " +
                      DescribeJson(duration.value));
    }
    reel.timeToWaitAtEnd =
        ReadInRange(node["timeToWaitAtEnd"], 0, longestReelTime, "0 to 60 seconds");
    JsonNode keys = node["animationCurve"];
    std::vector<Engine::Keyframe> keyframes;
    for (std::size_t i = 0; i < keys.Size(); ++i) {
        JsonNode key = keys.At(i);
        keyframes.push_back({key["time"].Float(), key["value"].Float(), key["inTangent"].Float(),
                             key["outTangent"].Float()});
    }
    // Also protects the back() calls below, which need at least one key.
    if (keyframes.empty()) {
        keys.Fail("needs at least one key");
    }
    // The keyframes are moved away here, so the checks that follow must read the keys from the
    // curve.
    reel.animationCurve = Engine::AnimationCurve(std::move(keyframes));
    // The reel arrives only when the curve's progress reaches 1 and stays there.
    float last = reel.animationCurve.Keys().back().value;
    if (!(last >= 1)) {
        keys.Fail("the last key's value " + DescribeJson(nlohmann::json(last)) +
                  " is below 1, so the reel would never arrive");
    }
    // The curve's times are fractions of the transition: the reel arrives at the last key.
    const double arrival =
        static_cast<double>(reel.animationCurve.Keys().back().time) * reel.transitionDuration;
    // With a transitionDuration of 40 and a last key at time 2, the reel would arrive after 80
    // seconds and is refused, although the duration alone passed its check. The product is a
    // double so that a huge key time gives a real figure in the message instead of a float
    // infinity.
    if (!(arrival <= longestReelTime)) {
        keys.Fail("the last key's time times transitionDuration is " +
                  DescribeJson(nlohmann::json(arrival)) +
                  " seconds; the reel must arrive within 60");
    }
    return reel;
}

// A non-empty string.
std::string ReadName(const JsonNode& node) {
    std::string text = node.String();
    if (text.empty()) {
        node.Fail("must not be empty");
    }
    return text;
}

// Only the form of the entry is checked. The file is not opened, and a sound name used twice is
// not reported, unlike the names of rarities, cases and skins.
SoundEntry ReadSound(const JsonNode& node) {
    SoundEntry sound;
    sound.soundName = ReadName(node["name"]);
    sound.file = ReadName(node["file"]);
    sound.volume = ReadInRange(node["volume"], 0, 1, "0 to 1");
    sound.pitch = ReadInRange(node["pitch"], 0.1f, 3, "0.1 to 3");
    return sound;
}

} // namespace

AuthoredContent ParseAuthoredContent(std::string_view text, const std::string& fileLabel,
                                     const Engine::Log& log) {
    AuthoredContent content;
    // The steps write into the local object through a reference, so they must be finished before
    // it is returned.
    ParseAuthoredContentInSteps(text, fileLabel, log, content).RunAll();
    return content;
}

// As a coroutine this keeps references to its arguments: the text's bytes, the label, the log and
// the content object must all outlive the returned Steps until it has finished.
Engine::Steps ParseAuthoredContentInSteps(std::string_view text, const std::string& fileLabel,
                                          const Engine::Log& log, AuthoredContent& content) {
    nlohmann::json document = ParseJsonObject(text, fileLabel);
    // Separates parsing the text from building the content, so a caller that runs the steps one at
    // a time can do other work in between.
    co_await Engine::Steps::Pause();
    JsonNode root(document, "", fileLabel);
    content.saveVersion = root["saveVersion"].Float();
    content.defaultNormalCurrency = ReadAmount(root["defaultNormalCurrency"]);
    const JsonNode inventorySize = root["inventoryMaxSize"];
    content.inventoryMaxSize = inventorySize.Int();
    if (content.inventoryMaxSize < 1) {
        inventorySize.Fail("the inventory must hold 1 skin or more, not " +
                           DescribeJson(inventorySize.value));
    }
    content.musicVolume = ReadInRange(root["musicVolume"], 0, 1, "0 to 1");
    content.casesSortMode = root["casesSortMode"].Choice({"name", "price"});
    content.skinsSortMode = root["skinsSortMode"].Choice({"name", "price", "rarity"});
    content.inventorySortMode =
        root["inventorySortMode"].Choice({"name", "price", "rarity", "amount"});
    content.reel = ReadReel(root["reel"]);
    // Must stay ahead of the cases: with the table still empty, every skin's rarityIndex would be
    // refused.
    JsonNode rarities = root["rarities"];
    for (std::size_t i = 0; i < rarities.Size(); ++i) {
        content.raritys.Add(ReadRarity(rarities.At(i)));
    }
    JsonNode cases = root["cases"];
    for (std::size_t i = 0; i < cases.Size(); ++i) {
        content.cases.Add(ReadCase(cases.At(i), content.raritys));
    }
    const char* byOrder = "their owned counts follow their order in the catalog";
    WarnOfRepeatedNames(
        content.raritys.ToArray(), [](const auto& rarity) { return rarity->rarityName; }, fileLabel,
        "rarities", "rarity", "the statistics count each by its place in the list", log);
    const auto caseList = content.cases.ToArray();
    WarnOfRepeatedNames(
        caseList, [](const auto& caseObject) { return caseObject->caseName; }, fileLabel, "cases",
        "case", byOrder, log);
    // Each case is searched by itself, so a skin name that appears in two different cases is not
    // reported.
    for (std::size_t i = 0; i < caseList.size(); ++i) {
        WarnOfRepeatedNames(
            caseList[i]->skins.ToArray(), [](const auto& skin) { return skin->skinName; },
            fileLabel, "cases[" + std::to_string(i) + "].skins", "skin", byOrder, log);
    }
    // Sounds and playlist may each be missing, which leaves that list empty. Their presence is
    // therefore asked of the document before the node is taken.
    if (document.contains("sounds")) {
        JsonNode sounds = root["sounds"];
        for (std::size_t i = 0; i < sounds.Size(); ++i) {
            content.sounds.push_back(ReadSound(sounds.At(i)));
        }
    }
    if (document.contains("playlist")) {
        JsonNode playlist = root["playlist"];
        for (std::size_t i = 0; i < playlist.Size(); ++i) {
            // Entries keep the document's order, and a repeated one is kept as well; only an empty
            // name is refused.
            content.playlist.push_back(ReadName(playlist.At(i)));
        }
    }
}
