#include "game/stats/StatsJson.h"

#include "game/data/JsonDocument.h"
#include "game/rules/Money.h"

#include <cmath>
#include <limits>
#include <set>

using OrderedJson = nlohmann::ordered_json;

namespace {

OrderedJson DropJson(const DropRecord& drop) {
    return OrderedJson{{"case", drop.caseName},
                {"skin", drop.skinName},
                {"rarity", drop.rarityName},
                {"worth", drop.worth},
                {"sold", drop.sold}};
}

// A sum of worths or costs: any finite number, as the writer writes every sum the game makes (a
// file of an older build may hold a negative one, from a catalog that allowed negative worths).
double Amount(const JsonNode& node) {
    if (!node.value.is_number() || !std::isfinite(node.value.get<double>())) {
        node.Fail("must be a finite number, not " + DescribeJson(node.value));
    }
    return node.value.get<double>();
}

// A sum of chances: a finite number of 0 or more.
double Chances(const JsonNode& node) {
    const double value = Amount(node);
    if (value < 0) {
        node.Fail("must be 0 or more, not " + DescribeJson(node.value));
    }
    return value;
}

// A count of openings or wins: a whole number from 0 to 2^63 - 1, as the game counts them.
std::int64_t Count(const JsonNode& node) {
    const bool inRange =
        node.value.is_number_unsigned()
            ? node.value.get<std::uint64_t>() <=
                  static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
            : node.value.is_number_integer() && node.value.get<std::int64_t>() >= 0;
    if (!inRange) {
        node.Fail("must be a whole number from 0 to 9223372036854775807, not " +
                  DescribeJson(node.value));
    }
    return node.value.get<std::int64_t>();
}

DropRecord ReadDrop(const JsonNode& node) {
    return {node["case"].String(), node["skin"].String(), node["rarity"].String(),
            Amount(node["worth"]), node["sold"].Bool()};
}

// Each name (of a rarity: each place and name) once: a second entry would split its figures.
void CheckUnique(std::set<std::string>& seen, const JsonNode& node, const std::string& name,
                 const std::string& key) {
    if (!seen.insert(key).second) {
        node.Fail("\"" + name + "\" is listed twice");
    }
}

} // namespace

std::string StatsToJson(const Statistics& statistics) {
    OrderedJson cases = OrderedJson::array();
    for (const CaseOpenings& entry : statistics.cases) {
        cases.push_back({{"name", entry.caseName}, {"openings", entry.openings}});
    }
    OrderedJson rarities = OrderedJson::array();
    for (const RarityTally& tally : statistics.rarities) {
        OrderedJson entry = {{"name", tally.rarityName}};
        if (tally.rarityIndex >= 0) {
            entry["index"] = tally.rarityIndex;
        }
        entry["won"] = tally.won;
        entry["expected"] = tally.expected;
        rarities.push_back(std::move(entry));
    }
    OrderedJson history = OrderedJson::array();
    for (const DropRecord& drop : statistics.history) {
        history.push_back(DropJson(drop));
    }
    OrderedJson document = {{"openings", statistics.Openings()},
                     {"spent", Money::ToCent(statistics.spent)},
                     {"won", Money::ToCent(statistics.won)},
                     {"sales", Money::ToCent(statistics.sales)},
                     {"balance", statistics.Balance()},
                     {"best", statistics.best ? DropJson(*statistics.best) : OrderedJson()},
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
        CheckUnique(caseNames, entry["name"], openings.caseName, openings.caseName);
        statistics.cases.push_back(std::move(openings));
    }
    const JsonNode rarities = root["rarities"];
    std::set<std::string> rarityKeys;
    for (std::size_t i = 0; i < rarities.Size(); ++i) {
        const JsonNode entry = rarities.At(i);
        RarityTally tally{entry["name"].String(), -1, Count(entry["won"]),
                          Chances(entry["expected"])};
        // An older build went by name alone and wrote no place.
        if (entry.value.contains("index")) {
            const JsonNode index = entry["index"];
            tally.rarityIndex = index.Int();
            if (tally.rarityIndex < 0) {
                index.Fail("must be 0 or more, not " + DescribeJson(index.value));
            }
        }
        CheckUnique(rarityKeys, entry["name"], tally.rarityName,
                    std::to_string(tally.rarityIndex) + ":" + tally.rarityName);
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
