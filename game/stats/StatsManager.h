#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "game/data/SideFile.h"
#include "game/stats/Statistics.h"

#include <filesystem>
#include <span>

class CaseList;

// Keeps the statistics in stats.json beside the save: read at start (an unusable file is kept
// aside and the figures start afresh), rewritten after each sell or keep and each reset.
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
    // drawn with; then the file is rewritten once. The indices must name skins of `cases`
    // (std::out_of_range otherwise, with nothing recorded).
    void RecordOpenings(const CaseList& cases, std::span<const Opening> openings);
    void RecordOpening(const CaseList& cases, int caseIndex, int skinIndex, bool sold);
    // Copies sold from the inventory for `amount`; then the file is rewritten.
    void RecordSale(float amount);
    // A trade-up contract that took copies of the worths `given` and gave a skin worth
    // `received`; then the file is rewritten.
    void RecordContract(std::span<const float> given, float received);
    void ResetStatistics();

    // Empty when there is no data folder.
    const std::filesystem::path& StatsPath() const { return file.Path(); }
    // The file's name in the data folder.
    static constexpr const char* fileName = "stats.json";
    // The statistics in `file`; none when it is missing. Throws DocumentError or FileError.
    static Statistics ReadFile(const std::filesystem::path& file);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void Write();

    SideFile file{"statistics"};
};
