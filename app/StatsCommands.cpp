/*
 * Prints the saved statistics or the drop log as text for the command line. Each of the two entry
 * points reads its file through StatsManager first and only then writes to `out`, so a file that
 * cannot be read leaves `out` untouched, puts the reason on `err` and gives exit code 1. The
 * statistics table measures a name column before it prints the first row of it.
 */
#include "app/StatsCommands.h"

#include "engine/text/NumberFormat.h"
#include "game/rules/Money.h"
#include "game/stats/StatsJson.h"
#include "game/stats/StatsManager.h"

#include <algorithm>
#include <exception>
#include <string>

namespace {

// Pads on the right to `width` bytes: names are printed as they are, the columns follow them.
std::string Left(const std::string& text, std::size_t width) {
    // Text as long as `width` or longer comes back whole. The comparison guards the subtraction
    // because sizes are unsigned: 4 - 6 would wrap to a huge count instead of going below zero.
    return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}
// Pads on the left, so that numbers line up at their last digit: "42" at width 6 gets four spaces
// in front.
std::string Right(const std::string& text, std::size_t width) {
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

// The width of a name column: the longest name in bytes, but at least `at`, which is also the
// result for an empty list. Names of 5 and 9 bytes with `at` 6 give 9.
template <class List, class Name> std::size_t Widest(const List& list, Name name, std::size_t at) {
    std::size_t widest = at;
    for (const auto& entry : list) {
        widest = std::max(widest, name(entry).size());
    }
    return widest;
}

void WriteTable(const Statistics& statistics, const Engine::Text::Culture& culture,
                std::ostream& out) {
    out << "Cases opened: " << statistics.Openings() << "\n";
    const std::size_t caseWidth = Widest(
        statistics.cases, [](const CaseOpenings& entry) { return entry.caseName; }, 4);
    for (const CaseOpenings& entry : statistics.cases) {
        out << "  " << Left(entry.caseName, caseWidth) << "  "
            << Right(std::to_string(entry.openings), 6) << "\n";
    }
    out << "UC spent on openings: " << Money::Cents(statistics.spent, culture) << "\n"
        << "Worth won: " << Money::Cents(statistics.won, culture) << "\n"
        << "UC from sales: " << Money::Cents(statistics.sales, culture) << "\n"
        << "Balance (won - spent): " << Money::Cents(statistics.Balance(), culture) << "\n"
        << "Trade-up contracts: " << statistics.contracts << " ("
        << Money::Cents(statistics.contractsGiven, culture) << " given up, "
        << Money::Cents(statistics.contractsReceived, culture) << " received)\n";
    if (statistics.best) {
        out << "Best drop: " << statistics.best->skinName << " (" << statistics.best->rarityName
            << ", " << statistics.best->caseName << "), "
            << Money::Cents(statistics.best->worth, culture) << "\n";
    } else {
        out << "Best drop: none yet\n";
    }
    if (!statistics.rarities.empty()) {
        // The 6 is the length of the heading "Rarity", which therefore fits even over shorter
        // names.
        const std::size_t width = Widest(
            statistics.rarities, [](const RarityTally& tally) { return tally.rarityName; }, 6);
        // The heading's spaces follow the rows below: five spaces and "Won" fill the gap of 2 and
        // the column of 6, two spaces and "Expected" the gap of 2 and the column of 8.
        out << "  " << Left("Rarity", width) << "     Won  Expected\n";
        for (const RarityTally& tally : statistics.rarities) {
            out << "  " << Left(tally.rarityName, width) << "  "
                << Right(std::to_string(tally.won), 6) << "  "
                << Right(Engine::Text::FormatFixed(static_cast<float>(tally.expected), 2, culture),
                         8)
                << "\n";
        }
    }
    out << "Last drops, newest first: " << statistics.history.size() << "\n";
    for (const DropRecord& drop : statistics.history) {
        out << "  " << drop.skinName << " (" << drop.rarityName << ") from " << drop.caseName
            << ", " << Money::Cents(drop.worth, culture) << ", " << (drop.sold ? "sold" : "kept")
            << "\n";
    }
}

} // namespace

// `culture` matters only for the table; the JSON is made without it.
int ShowStats(const std::filesystem::path& statsFile, const Engine::Text::Culture& culture,
              bool json, std::ostream& out, std::ostream& err) {
    try {
        const Statistics statistics = StatsManager::ReadFile(statsFile);
        if (json) {
            out << StatsToJson(statistics);
        } else {
            WriteTable(statistics, culture, out);
        }
        return 0;
    } catch (const std::exception& error) {
        err << "caseroll: stats: " << error.what() << "\n";
        return 1;
    }
}

int ShowDropLog(const std::filesystem::path& logFile, const Engine::Text::Culture& culture,
                LogFormat format, std::ostream& out, std::ostream& err) {
    try {
        const DropLogText log = StatsManager::ReadLog(logFile);
        // The note goes to `err` so that `out` carries the log alone and can be piped on as CSV or
        // JSON lines. The result is still 0, as the whole entries are printed.
        if (!log.tornTail.empty()) {
            err << "caseroll: stats: " << logFile.string() << ": the last line is torn ("
                << log.tornTail.size() << " bytes without an end of line); left out\n";
        }
        switch (format) {
        case LogFormat::csv:
            out << DropLogCsv(log.entries);
            break;
        case LogFormat::jsonLines:
            for (const LogEntry& entry : log.entries) {
                out << LogLine(entry);
            }
            break;
        case LogFormat::table:
            out << "Drop log, oldest first: " << log.entries.size() << "\n";
            for (const LogEntry& entry : log.entries) {
                out << "  " << entry.time << "  " << entry.skinName << " (" << entry.rarityName
                    << ") from " << entry.caseName << ", " << Money::Cents(entry.worth, culture)
                    << ", " << FateName(entry.fate) << "\n";
            }
            break;
        }
        return 0;
    } catch (const std::exception& error) {
        err << "caseroll: stats: " << error.what() << "\n";
        return 1;
    }
}
