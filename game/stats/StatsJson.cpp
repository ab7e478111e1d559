#include "game/stats/StatsJson.h"

#include "game/data/JsonDocument.h"
#include "game/rules/Money.h"

#include <cmath>
#include <set>

using Json = nlohmann::ordered_json;

namespace {

Json DropJson(const DropRecord& drop) {
    return Json{{"case", drop.caseName},
                {"skin", drop.skinName},
                {"rarity", drop.rarityName},
                {"worth", drop.worth},
                {"sold", drop.sold}};
}

// A finite amount of 0 or more: a sum of worths or costs.
double Amount(const JsonNode& node) {
    if (!node.value.is_number() || !std::isfinite(node.value.get<double>()) ||
        node.value.get<double>() < 0) {
        node.Fail("must be a number of 0 or more, not " + DescribeJson(node.value));
    }
    return node.value.get<double>();
}

std::int64_t Count(const JsonNode& node) {
    const int count = node.Int();
    if (count < 0) {
        node.Fail("must be 0 or more, not " + std::to_string(count));
    }
    return count;
}

DropRecord ReadDrop(const JsonNode& node) {
    return {node["case"].String(), node["skin"].String(), node["rarity"].String(),
            Amount(node["worth"]), node["sold"].Bool()};
}

// Each name once: a second entry for one name would split its figures.
void CheckUnique(std::set<std::string>& seen, const JsonNode& node, const std::string& name) {
    if (!seen.insert(name).second) {
        node.Fail("\"" + name + "\" is listed twice");
    }
}

} // namespace

std::string StatsToJson(const Statistics& statistics) {
    Json cases = Json::array();
    for (const CaseOpenings& entry : statistics.cases) {
        cases.push_back({{"name", entry.caseName}, {"openings", entry.openings}});
    }
    Json rarities = Json::array();
    for (const RarityTally& tally : statistics.rarities) {
        rarities.push_back(
            {{"name", tally.rarityName}, {"won", tally.won}, {"expected", tally.expected}});
    }
    Json history = Json::array();
    for (const DropRecord& drop : statistics.history) {
        history.push_back(DropJson(drop));
    }
    Json document = {{"openings", statistics.Openings()},
                     {"spent", Money::ToCent(statistics.spent)},
                     {"won", Money::ToCent(statistics.won)},
                     {"sales", Money::ToCent(statistics.sales)},
                     {"balance", statistics.Balance()},
                     {"best", statistics.best ? DropJson(*statistics.best) : Json()},
                     {"cases", cases},
                     {"rarities", rarities},
                     {"history", history},
                     {"contracts",
                      {{"made", statistics.contracts},
                       {"given", Money::ToCent(statistics.contractsGiven)},
                       {"received", Money::ToCent(statistics.contractsReceived)}}}};
    return document.dump(2) + "\n";
}

Statistics StatsFromJson(std::string_view text, const std::string& fileLabel) {
    const nlohmann::json document = ParseJsonObject(text, fileLabel);
    const JsonNode root(document, "", fileLabel);
    Statistics statistics;
    // "openings" and "balance" follow from the rest and are written for readers only.
    // The totals are kept to the cent, whatever an edited file holds.
    statistics.spent = Money::ToCent(Amount(root["spent"]));
    statistics.won = Money::ToCent(Amount(root["won"]));
    statistics.sales = Money::ToCent(Amount(root["sales"]));
    const JsonNode best = root["best"];
    if (!best.value.is_null()) {
        statistics.best = ReadDrop(best);
    }
    const JsonNode cases = root["cases"];
    std::set<std::string> caseNames;
    for (std::size_t i = 0; i < cases.Size(); ++i) {
        const JsonNode entry = cases.At(i);
        CaseOpenings openings{entry["name"].String(), Count(entry["openings"])};
        CheckUnique(caseNames, entry["name"], openings.caseName);
        statistics.cases.push_back(std::move(openings));
    }
    const JsonNode rarities = root["rarities"];
    std::set<std::string> rarityNames;
    for (std::size_t i = 0; i < rarities.Size(); ++i) {
        const JsonNode entry = rarities.At(i);
        RarityTally tally{entry["name"].String(), Count(entry["won"]), Amount(entry["expected"])};
        CheckUnique(rarityNames, entry["name"], tally.rarityName);
        statistics.rarities.push_back(std::move(tally));
    }
    const JsonNode history = root["history"];
    if (history.Size() > Statistics::historyLength) {
        history.Fail("holds " + std::to_string(history.Size()) + " drops, more than the last " +
                     std::to_string(Statistics::historyLength));
    }
    for (std::size_t i = 0; i < history.Size(); ++i) {
        statistics.history.push_back(ReadDrop(history.At(i)));
    }
    // Files written before contracts were made have none.
    if (document.contains("contracts")) {
        const JsonNode contracts = root["contracts"];
        statistics.contracts = Count(contracts["made"]);
        statistics.contractsGiven = Money::ToCent(Amount(contracts["given"]));
        statistics.contractsReceived = Money::ToCent(Amount(contracts["received"]));
    }
    return statistics;
}
