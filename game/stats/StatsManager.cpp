#include "game/stats/StatsManager.h"

#include "engine/core/Failure.h"
#include "engine/core/Singleton.h"
#include "engine/files/Files.h"
#include "engine/platform/Platform.h"
#include "game/data/RarityManager.h"
#include "game/economy/CaseManager.h"
#include "game/rules/CaseOdds.h"
#include "game/stats/StatsJson.h"

#include <charconv>

Engine::WeakRef<StatsManager> StatsManager::instance;

namespace {

// The float's shortest decimal form as a double, so that a worth of 2.07 is kept as 2.07 and
// not as 2.0699999332.
double Decimal(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double decimal = value;
    std::from_chars(text, written.ptr, decimal);
    return decimal;
}
} // namespace

void StatsManager::OnCreate() {
    Engine::ClaimInstanceSlot(instance, *this);
}

Statistics StatsManager::ReadFile(const std::filesystem::path& file) {
    if (!Engine::Files::Exists(file)) {
        return {};
    }
    return StatsFromJson(Engine::Files::ReadAll(file), file.string());
}

void StatsManager::OnStart() {
    file.SetLog(GetPlatform().log);
    try {
        file.SetPath(GetPlatform().data, fileName);
    } catch (...) {
        // Without a folder the statistics are kept in memory for this run.
        Engine::LogFailure(GetPlatform().log, std::current_exception());
    }
    const std::string label = file.Path().string();
    statistics = file.Load([&](std::string_view text) { return StatsFromJson(text, label); })
                     .value_or(Statistics{});
}

void StatsManager::RecordOpening(int caseIndex, int skinIndex, bool sold) {
    const CaseList& cases = CaseManager::instance->casesData;
    const RarityManager& rarities = *RarityManager::instance;
    const CaseObject& opened = *cases[caseIndex];
    const Skin& won = *opened.skins[skinIndex];
    const CaseOdds odds = OddsOfCase(cases, caseIndex, rarities, 0, GetPlatform().culture);
    std::vector<RarityChance> chances;
    const std::vector<double> byRarity = odds.ChanceOfEachRarity(rarities.raritys.Count());
    for (std::size_t i = 0; i < byRarity.size(); ++i) {
        if (byRarity[i] > 0) {
            chances.push_back({rarities.GetRarityName(static_cast<int>(i)), byRarity[i]});
        }
    }
    const DropRecord drop{opened.caseName, won.skinName, rarities.GetRarityName(won.rarityIndex),
                          Decimal(won.normalCurrencyWorth), sold};
    statistics.RecordOpening(drop, opened.free ? 0.0 : Decimal(opened.normalCurrencyOpenCost),
                             chances);
    Write();
}

void StatsManager::RecordSale(float amount) {
    statistics.RecordSale(Decimal(amount));
    Write();
}

void StatsManager::ResetStatistics() {
    statistics = {};
    Write();
}

void StatsManager::Write() {
    file.Write(StatsToJson(statistics));
}
