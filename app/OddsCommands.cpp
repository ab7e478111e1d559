/*
 * Prints the odds of the cases, or checks them by opening one case many times. Both commands load
 * the content, build a GameCatalog in the given culture, compute CaseOdds from it and write either
 * JSON or a padded table. ShowOdds covers the whole catalog. SimulateOpenings finds one case by
 * name, counts its draws by skin index and sets each skin's share beside its computed chance. A
 * std::exception on the way becomes one line on `err` and exit code 1.
 */
#include "app/OddsCommands.h"

#include "app/GameCatalog.h"
#include "app/ProgressBar.h"
#include "engine/core/Random.h"
#include "engine/text/NumberFormat.h"
#include "game/data/ContentLoader.h"
#include "game/data/RarityManager.h"
#include "game/economy/CaseManager.h"
#include "game/rules/CaseOdds.h"
#include "game/rules/ListOrder.h"
#include "game/rules/Money.h"
#include "game/rules/SkinDraw.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using OrderedJson = nlohmann::ordered_json;

namespace {

// The float's shortest form, carried by the double nearest to it, so 12.3 prints as 12.3.
double ShortestFloat(float value) {
    // Widening 12.3f directly would give about 12.30000019. to_chars writes the shortest text that
    // reads back as the same float, "12.3", and strtod takes the double nearest to that.
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    // to_chars writes no terminating zero, which strtod needs; the string supplies it.
    return std::strtod(std::string(text, end).c_str(), nullptr);
}

// Indents by two spaces and leaves UTF-8 names unescaped. Bytes that are not valid UTF-8 become
// the replacement character instead of making dump throw.
std::string JsonText(const OrderedJson& document) {
    return document.dump(2, ' ', false, OrderedJson::error_handler_t::replace) + "\n";
}

// A fraction as a percentage with four significant digits: 25.00%, 0.1953%.
std::string Percent(double fraction, const Engine::Text::Culture& culture) {
    const double percent = fraction * 100;
    // Zero has to leave here, because its logarithm is minus infinity and could not be cast to an
    // int below.
    if (percent == 0) {
        return "0%";
    }
    // The floor of the logarithm gives the place of the leading digit. For 25 it is 1, which
    // leaves 2 decimals: 25.00%. For 0.1953 it is -1, which leaves 4: 0.1953%. From 10000 up the
    // result would be negative, so it is held at 0.
    const int decimals = std::max(0, 3 - static_cast<int>(std::floor(std::log10(percent))));
    // Reached below 0.000000001 percent, where the decimals come to 13 or more. Three digits after
    // the point keep the four significant ones: 5.000e-10%.
    if (decimals > 12) {
        std::ostringstream tiny;
        tiny.precision(3);
        tiny << std::scientific << percent << "%";
        return tiny.str();
    }
    return Engine::Text::FormatFixed(static_cast<float>(percent), decimals, culture) + "%";
}

// Columns padded to their widest cell, counted in characters rather than UTF-8 bytes.
class TextTable {
public:
    // One flag a column, and the flags also set the number of columns: a row may have fewer cells
    // but not more, since Write sizes its widths from them.
    explicit TextTable(std::vector<bool> rightAligned) : rightAligned(std::move(rightAligned)) {}
    void Add(std::vector<std::string> row) { rows.push_back(std::move(row)); }

    void Write(std::ostream& out, const std::string& indent) const {
        // The widest cell may be in the last row, so all rows are measured before the first is
        // written.
        std::vector<std::size_t> widths(rightAligned.size(), 0);
        for (const auto& row : rows) {
            for (std::size_t column = 0; column < row.size(); ++column) {
                widths[column] = std::max(widths[column], Width(row[column]));
            }
        }
        for (const auto& row : rows) {
            std::string line = indent;
            for (std::size_t column = 0; column < row.size(); ++column) {
                const std::string padding(widths[column] - Width(row[column]), ' ');
                if (column > 0) {
                    line += "   ";
                }
                line += rightAligned[column] ? padding + row[column] : row[column] + padding;
            }
            // A left-aligned last cell would end in padding. On a line of blanks alone the search
            // gives npos, and npos + 1 is 0, so the whole line is erased.
            line.erase(line.find_last_not_of(' ') + 1);
            out << line << "\n";
        }
    }

private:
    static std::size_t Width(const std::string& text) {
        return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
            // UTF-8 continuation bytes have the form 10xxxxxx and are not counted. "é" is the
            // bytes C3 A9; only C3 counts, so its width is 1.
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        }));
    }

    std::vector<bool> rightAligned;
    std::vector<std::vector<std::string>> rows;
};

// The ordered JSON type keeps the keys in the order written here. The chance stays a fraction,
// 0.25 where the table shows 25.00%.
OrderedJson OddsJson(const std::vector<CaseOdds>& cases) {
    OrderedJson list = OrderedJson::array();
    for (const CaseOdds& odds : cases) {
        OrderedJson skins = OrderedJson::array();
        for (const SkinOdds& skin : odds.skins) {
            skins.push_back({{"name", skin.skin->skinName},
                             {"rarity", skin.rarityName},
                             {"chance", skin.chance},
                             {"worth", ShortestFloat(skin.skin->normalCurrencyWorth)}});
        }
        list.push_back({{"name", odds.caseObject->caseName},
                        {"free", odds.caseObject->free},
                        {"cost", ShortestFloat(odds.caseObject->normalCurrencyOpenCost)},
                        {"expectedWorth", odds.expectedWorth},
                        {"skins", std::move(skins)}});
    }
    return OrderedJson{{"cases", std::move(list)}};
}

void WriteOddsTable(const std::vector<CaseOdds>& cases, const Engine::Text::Culture& culture,
                    std::ostream& out) {
    if (cases.empty()) {
        out << "The catalog holds no cases.\n";
        return;
    }
    bool first = true;
    for (const CaseOdds& odds : cases) {
        const CaseObject& caseObject = *odds.caseObject;
        const float cost = caseObject.normalCurrencyOpenCost;
        out << (first ? "" : "\n") << caseObject.caseName << ": "
            << (caseObject.free ? "free" : Money::Cents(cost, culture) + " an opening") << "\n";
        first = false;
        // Without skins there is nothing to list and no expected worth, so the case ends with this
        // line.
        if (!odds.HasOdds()) {
            out << "  No odds: it holds no skins, so it cannot be opened.\n";
            continue;
        }
        TextTable table({false, false, true, true});
        table.Add({"Skin", "Rarity", "Chance", "Worth"});
        for (const SkinOdds& skin : odds.skins) {
            table.Add({skin.skin->skinName, skin.rarityName, Percent(skin.chance, culture),
                       Money::Cents(skin.skin->normalCurrencyWorth, culture)});
        }
        table.Write(out, "  ");
        out << "  Expected worth of one opening: " << Money::Cents(odds.expectedWorth, culture);
        // The share is left out for a free case and for a cost of 0, which would be a division by
        // zero. A worth of 1.50 at a cost of 2.00 gives 0.75, printed as 75.00%.
        if (!caseObject.free && cost > 0) {
            out << ", " << Percent(odds.expectedWorth / cost, culture) << " of its cost";
        }
        out << "\n";
    }
}

// The index of the first case in the case list's order whose name is exactly `name`.
int FindCase(const CaseList& cases, const std::vector<int>& order, const std::string& name,
             std::string& error) {
    // When two cases share a name, the one listed first wins. The result is the index into
    // `cases`, not the place in `order`: with the order 2, 0, 1 a match at the first place returns
    // 2.
    for (int caseIndex : order) {
        if (cases[caseIndex]->caseName == name) {
            return caseIndex;
        }
    }
    // The message names the cases in list order, so the caller sees what could have been typed.
    // The -1 tells it that `error` is filled.
    error = "no case is named \"" + name + "\"; ";
    if (order.empty()) {
        error += "the catalog holds no cases";
        return -1;
    }
    error += "the cases are";
    for (std::size_t i = 0; i < order.size(); ++i) {
        error += (i == 0 ? " \"" : ", \"") + cases[order[i]]->caseName + "\"";
    }
    return -1;
}

} // namespace

int ShowOdds(const std::filesystem::path& contentFolder, const Engine::Text::Culture& culture,
             bool json, std::ostream& out, std::ostream& err) {
    try {
        // The catalog's warnings have no sink: out and err carry the command's own lines only.
        const AuthoredContent content = LoadAuthoredContent(contentFolder, Engine::Log());
        const GameCatalog catalog(content, culture);
        const std::vector<CaseOdds> cases =
            OddsOfCases(catalog.Cases().casesData, catalog.Rarities(), content.casesSortMode,
                        content.skinsSortMode, culture);
        if (json) {
            out << JsonText(OddsJson(cases));
        } else {
            WriteOddsTable(cases, culture, out);
        }
        return 0;
    } catch (const std::exception& error) {
        err << "caseroll: " << error.what() << "\n";
        return 1;
    }
}

int SimulateOpenings(const std::filesystem::path& contentFolder, const SimulateOptions& options,
                     const Engine::Text::Culture& culture, bool json, std::ostream& out,
                     std::ostream& err, std::ostream* progress) {
    // ParseCommandLine holds --openings to the same range, but other callers may not. Past this
    // point the count is a divisor for the shares and sets the length of the draw loop.
    if (options.openings == 0 || options.openings > maxSimulatedOpenings) {
        err << "caseroll: simulate: the openings must be from 1 to " << maxSimulatedOpenings
            << ", not " << options.openings << "\n";
        return 1;
    }
    try {
        // The catalog's warnings have no sink: out and err carry the command's own lines only.
        const AuthoredContent content = LoadAuthoredContent(contentFolder, Engine::Log());
        const GameCatalog catalog(content, culture);
        const CaseList& cases = catalog.Cases().casesData;
        std::string error;
        const int caseIndex = FindCase(cases, CaseListOrder(cases, content.casesSortMode, culture),
                                       options.caseName, error);
        if (caseIndex < 0) {
            err << "caseroll: simulate: " << error << "\n";
            return 1;
        }
        const CaseOdds odds =
            OddsOfCase(cases, caseIndex, catalog.Rarities(), content.skinsSortMode, culture);
        // Has to come before the draw: with no skins there would be no counter for a draw to land
        // in.
        if (!odds.HasOdds()) {
            err << "caseroll: simulate: \"" << options.caseName
                << "\" has no odds to check: it holds no skins\n";
            return 1;
        }

        // A fresh seed is taken only when none was given. It is printed with the result in both
        // forms, so that run can be repeated too.
        const std::uint32_t seed = options.seed ? *options.seed : std::random_device{}();
        Engine::Random random(seed);
        SkinDraw draw;
        // Done once, before the skin count is read and the first draw is made; the loop below then
        // only draws.
        draw.Prepare(*odds.caseObject, catalog.Rarities());
        // One counter a skin, indexed by what Draw returns. The rows of `odds` may be in another
        // order, so the output finds its counts through skinIndex.
        std::vector<std::uint64_t> counts(static_cast<std::size_t>(draw.SkinCount()), 0);
        {
            // Lives in a block of its own so that the bar is destroyed before the result is
            // written. A null `progress` means no bar.
            std::optional<ProgressBar> bar;
            if (progress != nullptr) {
                bar.emplace(*progress, options.openings);
            }
            // The clock is read once a batch, so the bar costs nothing next to the draws.
            constexpr std::uint64_t batch = 1 << 16;
            // The inner loop advances `done`, so this one has no step. For 100000 openings the
            // first batch ends at 65536 and the second at 100000, the smaller of 100000 and
            // 131072, which makes two updates of the bar.
            for (std::uint64_t done = 0; done < options.openings;) {
                const std::uint64_t end = std::min(options.openings, done + batch);
                for (; done < end; ++done) {
                    ++counts[static_cast<std::size_t>(draw.Draw(random))];
                }
                if (bar) {
                    bar->Update(done);
                }
            }
        }

        if (json) {
            OrderedJson list = OrderedJson::array();
            for (const SkinOdds& skin : odds.skins) {
                list.push_back({{"name", skin.skin->skinName},
                                {"count", counts[static_cast<std::size_t>(skin.skinIndex)]}});
            }
            out << JsonText({{"case", odds.caseObject->caseName},
                             {"openings", options.openings},
                             {"seed", seed},
                             {"counts", std::move(list)}});
            return 0;
        }
        out << odds.caseObject->caseName << ": " << options.openings << " openings, seed " << seed
            << "\n";
        TextTable table({false, false, true, true, true});
        table.Add({"Skin", "Rarity", "Count", "Share", "Chance"});
        for (const SkinOdds& skin : odds.skins) {
            const std::uint64_t count = counts[static_cast<std::size_t>(skin.skinIndex)];
            // Share is what the draws gave and Chance what the odds promise. Both numbers are cast
            // first, because 250 / 1000 in whole numbers would be 0 rather than 0.25.
            table.Add({skin.skin->skinName, skin.rarityName, std::to_string(count),
                       Percent(static_cast<double>(count) / static_cast<double>(options.openings),
                               culture),
                       Percent(skin.chance, culture)});
        }
        table.Write(out, "  ");
        out << "Run it again with --seed " << seed << " for the same counts.\n";
        return 0;
    } catch (const std::exception& error) {
        err << "caseroll: " << error.what() << "\n";
        return 1;
    }
}
