#include "game/stats/StatsManager.h"

#include "engine/core/Failure.h"
#include "engine/core/Singleton.h"
#include "engine/files/Files.h"
#include "engine/platform/Platform.h"
#include "game/data/CaseList.h"
#include "game/data/RarityManager.h"
#include "game/rules/CaseOdds.h"
#include "game/stats/StatsJson.h"

#include <algorithm>
#include <charconv>

Engine::WeakRef<StatsManager> StatsManager::instance;

namespace {

// The float's shortest decimal form as a double, so that a worth of 2.07 is kept as 2.07 and
// not as 2.0699999332.
double Decimal(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    // Starts as the plain widening, which from_chars leaves alone if it cannot read the text.
    double decimal = value;
    std::from_chars(text, written.ptr, decimal);
    return decimal;
}
} // namespace

void StatsManager::OnCreate() {
    Engine::ClaimInstanceSlot(instance, *this);
}

DropLogText StatsManager::ReadLog(const std::filesystem::path& file) {
    if (!Engine::Files::Exists(file)) {
        return {};
    }
    return ReadDropLog(Engine::Files::ReadAll(file), file.string());
}

Statistics StatsManager::ReadFile(const std::filesystem::path& file) {
    if (!Engine::Files::Exists(file)) {
        return {};
    }
    return StatsFromJson(Engine::Files::ReadAll(file), file.string());
}

void StatsManager::OnStart() {
    file.SetLog(GetPlatform().log);
    log.SetLog(GetPlatform().log);
    todayFile.SetLog(GetPlatform().log);
    try {
        file.SetPath(GetPlatform().data, fileName);
        log.SetPath(GetPlatform().data, logFileName);
        todayFile.SetPath(GetPlatform().data, todayFileName);
    } catch (...) {
        // Without a folder the statistics are kept in memory for this run.
        Engine::LogFailure(GetPlatform().log, std::current_exception());
    }
    const std::string label = file.Path().string();
    statistics = file.Load([&](std::string_view text) { return StatsFromJson(text, label); })
                     .value_or(Statistics{});
    LoadLog();
    LoadToday();
}

void StatsManager::LoadLog() {
    const std::string label = log.Path().string();
    DropLogText read = log.Load([&](std::string_view text) { return ReadDropLog(text, label); })
                           .value_or(DropLogText{});
    logEntries = std::move(read.entries);
    if (!read.tornTail.empty()) {
        // A write cut off: the whole lines stay, and the next entry starts a line of its own.
        std::string whole;
        for (const LogEntry& entry : logEntries) {
            whole += LogLine(entry);
        }
        log.Write(whole);
        GetPlatform().log.Write(
            "The drop log ended in a torn line (" + std::to_string(read.tornTail.size()) +
            " bytes), left out; whole entries kept: " + std::to_string(logEntries.size()) + ".");
    }
}

void StatsManager::LoadToday() {
    const std::string label = todayFile.Path().string();
    const DailyCount kept =
        todayFile.Load([&](std::string_view text) { return DailyCountFromJson(text, label); })
            .value_or(DailyCount{});
    // The log holds today's openings too unless the statistics were reset since; it stands in
    // for a count that is missing (a data folder of an older build), unusable, or short by a
    // write that failed. A count of another date is kept as it is: it counts nothing today, and
    // the clock may still be set back to its day (the scripts set it after the start).
    const std::string date = GetPlatform().clock->LocalTime().substr(0, 10);
    int logged = 0;
    for (const LogEntry& entry : logEntries) {
        logged += entry.IsOpening() && entry.Date() == date ? 1 : 0;
    }
    today = kept;
    if (logged > kept.On(date)) {
        today = {date, logged};
    }
}

void StatsManager::RecordOpenings(const CaseList& cases, std::span<const Opening> openings) {
    const RarityManager& rarities = *RarityManager::instance;
    struct Recorded {
        DropRecord drop;
        int rarityIndex = 0;
        double cost = 0;
        std::vector<RarityChance> chances;
    };
    std::vector<Recorded> recorded;
    recorded.reserve(openings.size());
    for (const Opening& opening : openings) {
        const CaseObject& opened = *cases[opening.caseIndex];
        const Skin& won = *opened.skins[opening.skinIndex];
        const CaseOdds odds =
            OddsOfCase(cases, opening.caseIndex, rarities, 0, GetPlatform().culture);
        std::vector<RarityChance> chances;
        const std::vector<double> byRarity = odds.ChanceOfEachRarity(rarities.raritys.Count());
        for (std::size_t i = 0; i < byRarity.size(); ++i) {
            if (byRarity[i] > 0) {
                chances.push_back({static_cast<int>(i), rarities.GetRarityName(static_cast<int>(i)),
                                   byRarity[i]});
            }
        }
        recorded.push_back(
            {DropRecord{opened.caseName, won.skinName, rarities.GetRarityName(won.rarityIndex),
                        Decimal(won.normalCurrencyWorth), opening.sold},
             won.rarityIndex, opened.free ? 0.0 : Decimal(opened.normalCurrencyOpenCost),
             std::move(chances)});
    }
    const std::string time = GetPlatform().clock->LocalTime();
    std::string lines;
    for (const Recorded& entry : recorded) {
        statistics.RecordOpening(entry.drop, entry.rarityIndex, entry.cost, entry.chances);
        const DropRecord& drop = entry.drop;
        logEntries.push_back({time, drop.caseName, drop.skinName, drop.rarityName, drop.worth,
                              drop.sold ? DropFate::sold : DropFate::kept});
        lines += LogLine(logEntries.back());
    }
    Write();
    log.Append(lines);
    today.Add(std::string_view(time).substr(0, 10), static_cast<int>(recorded.size()));
    todayFile.Write(DailyCountToJson(today));
}

void StatsManager::RecordOpening(const CaseList& cases, int caseIndex, int skinIndex, bool sold) {
    const Opening opening{caseIndex, skinIndex, sold};
    RecordOpenings(cases, {&opening, 1});
}

void StatsManager::RecordSale(float amount) {
    statistics.RecordSale(Decimal(amount));
    Write();
}

void StatsManager::RecordContract(std::span<const float> given, float received) {
    double total = 0;
    for (const float worth : given) {
        total += Decimal(worth);
    }
    statistics.RecordContract(total, Decimal(received));
    Write();
}

void StatsManager::ResetStatistics() {
    statistics = {};
    Write();
    logEntries.clear();
    log.Write("");
}

void StatsManager::Write() {
    file.Write(StatsToJson(statistics));
}
