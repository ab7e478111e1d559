#include "bench/AllocationCounter.h"
#include "engine/text/Base64.h"
#include "game/save/SaveFile.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

// A save of sqrt(n) cases with sqrt(n) skins each, with the identifiers a real catalog has.
SaveData MakeSave(int skinCount) {
    int side = static_cast<int>(std::lround(std::sqrt(skinCount)));
    SaveData save;
    save.savedVersion = 1;
    save.audioManagerSaveData = {true, true, 1, 0.8f};
    save.currencyManagerSaveData.normalCurrency = 1234.5f;
    auto cases = std::make_shared<CaseSaveDataList>();
    for (int i = 0; i < side; ++i) {
        auto record = std::make_shared<CaseSaveData>();
        record->uniqueID = Engine::Text::Base64Encode("Case number " + std::to_string(i));
        record->skins = std::make_shared<SkinSaveDataList>(MakeSkinRecords(side));
        for (int j = 0; j < side; ++j) {
            SkinSaveData& skin = *(*record->skins)[j];
            skin.uniqueID = Engine::Text::Base64Encode("Skin " + std::to_string(i) + "/" +
                                                       std::to_string(j) + " | Factory New");
            skin.amountOwned = (i * 7 + j) % 5;
        }
        cases->push_back(record);
    }
    save.caseManagerSaveData.casesSaveData = cases;
    return save;
}

void BM_SaveEncode(benchmark::State& state) {
    SaveData save = MakeSave(static_cast<int>(state.range(0)));
    std::size_t size = 0;
    for (auto _ : state) {
        auto bytes = EncodeSaveFile(save);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["file_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_SaveEncode)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SaveDecode(benchmark::State& state) {
    const std::string bytes = EncodeSaveFile(MakeSave(static_cast<int>(state.range(0))));
    std::size_t peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::string file = bytes;
        std::size_t before = AllocationCounter::InUse();
        AllocationCounter::ResetPeak();
        state.ResumeTiming();
        auto save = std::make_unique<SaveData>(DecodeSaveFile(std::move(file)));
        benchmark::DoNotOptimize(save->caseManagerSaveData.casesSaveData.get());
        state.PauseTiming();
        // The file's own bytes count too: decoding takes them over.
        peak = std::max(peak, AllocationCounter::Peak() - before + bytes.size());
        save.reset();
        state.ResumeTiming();
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
    state.counters["peak_bytes"] = static_cast<double>(peak);
    state.counters["peak_per_file_byte"] =
        static_cast<double>(peak) / static_cast<double>(bytes.size());
}
BENCHMARK(BM_SaveDecode)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
