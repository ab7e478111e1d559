#include "engine/text/Base64.h"
#include "engine/text/Collation.h"
#include "engine/text/Culture.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

// Identifiers like the catalog's: the Base64 of a short English name.
const std::vector<std::string>& Identifiers(std::size_t count) {
    static std::vector<std::string> identifiers;
    if (identifiers.size() != count) {
        identifiers.clear();
        for (std::size_t i = 0; i < count; ++i) {
            identifiers.push_back(Engine::Text::Base64Encode("Case number " + std::to_string(i)));
        }
    }
    return identifiers;
}

// One iteration makes the sort key of every identifier.
void BM_SortKey(benchmark::State& state) {
    const Engine::Text::Culture culture("en-US");
    const auto& identifiers = Identifiers(static_cast<std::size_t>(state.range(0)));
    std::vector<std::string> keys(identifiers.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < identifiers.size(); ++i) {
            keys[i] = Engine::Text::SortKey(identifiers[i], culture);
        }
        benchmark::DoNotOptimize(keys.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The start-up sort: a key per identifier, then the identifiers sorted by key.
void BM_SortKeySort(benchmark::State& state) {
    const Engine::Text::Culture culture("en-US");
    const auto& identifiers = Identifiers(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::vector<std::pair<std::string, const std::string*>> keyed;
        keyed.reserve(identifiers.size());
        for (const std::string& identifier : identifiers) {
            keyed.emplace_back(Engine::Text::SortKey(identifier, culture), &identifier);
        }
        std::sort(keyed.begin(), keyed.end());
        benchmark::DoNotOptimize(keyed.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// One iteration compares each identifier with the next.
void BM_CompareText(benchmark::State& state) {
    const Engine::Text::Culture culture("en-US");
    const auto& identifiers = Identifiers(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        int sum = 0;
        for (std::size_t i = 0; i + 1 < identifiers.size(); ++i) {
            sum += Engine::Text::CompareText(identifiers[i], identifiers[i + 1], culture);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * (state.range(0) - 1));
}

// The name carries "Text" so that --benchmark_filter=Text selects every text benchmark.
BENCHMARK(BM_SortKey)->ArgName("TextIds")->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortKeySort)->ArgName("TextIds")->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompareText)->ArgName("TextIds")->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
