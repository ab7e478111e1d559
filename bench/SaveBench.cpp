#include "bench/AllocationCounter.h"
#include "bench/MonoReference.h"
#include "engine/text/Base64.h"
#include "game/save/SaveFile.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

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

void TimeEncode(benchmark::State& state, std::string (*encode)(const SaveData&)) {
    SaveData save = MakeSave(static_cast<int>(state.range(0)));
    std::size_t size = 0;
    for (auto _ : state) {
        auto bytes = encode(save);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["file_bytes"] = static_cast<double>(size);
}

void TimeDecode(benchmark::State& state, SaveData (*decode)(std::string)) {
    const std::string bytes = EncodeSaveFile(MakeSave(static_cast<int>(state.range(0))));
    std::size_t peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::string file = bytes;
        std::size_t before = AllocationCounter::InUse();
        AllocationCounter::ResetPeak();
        state.ResumeTiming();
        auto save = std::make_unique<SaveData>(decode(std::move(file)));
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

// What the game does: the save's own layout, both ways.
void BM_SaveEncode(benchmark::State& state) {
    TimeEncode(state, EncodeSaveFile);
}
BENCHMARK(BM_SaveEncode)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SaveDecode(benchmark::State& state) {
    TimeDecode(state, DecodeSaveFile);
}
BENCHMARK(BM_SaveDecode)->Arg(10000)->Unit(benchmark::kMillisecond);

// The general message, reader and writer on the same save: what a file in another layout costs.
void BM_SaveEncodeMessage(benchmark::State& state) {
    TimeEncode(state, EncodeSaveMessage);
}
BENCHMARK(BM_SaveEncodeMessage)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SaveDecodeMessage(benchmark::State& state) {
    TimeDecode(state, DecodeSaveMessage);
}
BENCHMARK(BM_SaveDecodeMessage)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same saves through Mono's BinaryFormatter, in this same run: the codec's reference.
// Mono times each operation itself, so its start-up and the pipe stay out of the figures.
void TimeReference(benchmark::State& state, const char* request) {
    const std::string bytes = EncodeSaveFile(MakeSave(static_cast<int>(state.range(0))));
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("caseroll-bench-" + std::to_string(getpid()) + ".dat");
    std::ofstream(file, std::ios::binary) << bytes;
    MonoReference mono(file.string());
    // The first calls run through Mono's compiler.
    for (int warmUp = 0; warmUp < 3; ++warmUp) {
        mono.Time(request);
    }
    for (auto _ : state) {
        const double seconds = mono.Time(request);
        if (seconds < 0) {
            state.SkipWithError(mono.Problem().c_str());
            break;
        }
        state.SetIterationTime(seconds);
    }
    std::filesystem::remove(file);
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

void BM_SaveEncodeReference(benchmark::State& state) {
    TimeReference(state, "encode");
}
BENCHMARK(BM_SaveEncodeReference)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SaveDecodeReference(benchmark::State& state) {
    TimeReference(state, "decode");
}
BENCHMARK(BM_SaveDecodeReference)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
