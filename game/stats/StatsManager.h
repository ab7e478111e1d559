#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "game/data/SideFile.h"
#include "game/stats/DailyCount.h"
#include "game/stats/DropLog.h"
#include "game/stats/Statistics.h"

#include <filesystem>
#include <span>

class CaseList;

// Keeps the statistics in stats.json beside the save: read at start (an unusable file is kept
// aside and the figures start afresh), rewritten after each sell or keep and each reset. Keeps
// the drop log too, drops.log beside it (see DropLog.h): every opening is appended as it is
// recorded; at start a torn last line is left out (the log rewritten with its whole lines) and
// an unusable log is kept aside as the statistics are. And it keeps today's openings, today.json
// beside them (see DailyCount.h), which a reset of the statistics leaves as they are, so that the
// daily limit holds across it.
class StatsManager : public Engine::ComponentOf<StatsManager> {
public:
    static Engine::WeakRef<StatsManager> instance;
    Statistics statistics;

    // One opening of case `caseIndex` of `cases` that gave its skin `skinIndex`.
    struct Opening {
        int caseIndex = 0;
        int skinIndex = 0;
        bool sold = false;
    };
    // The openings, in the order made, each sold at once or kept and with the odds it was
    // drawn with; then the file is rewritten once and the openings are appended to the drop
    // log in one write, each with the platform clock's local time. The indices must name skins of
    // `cases` (std::out_of_range otherwise, with nothing recorded).
    void RecordOpenings(const CaseList& cases, std::span<const Opening> openings);
    void RecordOpening(const CaseList& cases, int caseIndex, int skinIndex, bool sold);
    // Copies sold from the inventory for `amount`; then the file is rewritten.
    void RecordSale(float amount);
    // A trade-up contract that took copies of the worths `given` and gave a skin worth
    // `received`; then the file is rewritten.
    void RecordContract(std::span<const float> given, float received);
    // Clears the statistics and the drop log; today's openings stay counted.
    void ResetStatistics();

    // The drop log's entries, oldest first.
    const std::vector<LogEntry>& LogEntries() const { return logEntries; }
    // The openings made on that local date ("2026-12-31"), resets of the statistics
    // notwithstanding: those of the last date an opening was recorded on (at start, the clock's
    // date: the count in today.json or the log's openings of that date, whichever is more), 0
    // for any other date.
    int OpeningsOn(std::string_view date) const { return today.On(date); }

    // Empty when there is no data folder.
    const std::filesystem::path& StatsPath() const { return file.Path(); }
    // The file's name in the data folder.
    static constexpr const char* fileName = "stats.json";
    static constexpr const char* logFileName = "drops.log";
    static constexpr const char* todayFileName = "today.json";
    // The statistics in `file`; none when it is missing. Throws DocumentError or FileError.
    static Statistics ReadFile(const std::filesystem::path& file);
    // The drop log in `file` (nothing when it is missing), its torn last line set apart. Throws
    // DocumentError or FileError.
    static DropLogText ReadLog(const std::filesystem::path& file);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void Write();
    void LoadLog();
    void LoadToday();

    SideFile file{"statistics"};
    SideFile log{"drop log entries"};
    std::vector<LogEntry> logEntries;
    SideFile todayFile{"count of today's openings"};
    DailyCount today;
};
