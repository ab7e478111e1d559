/*
 * Times CaseManager::SetData and InventoryManager::CountSkins on a generated catalog. Both
 * benchmarks start from a Registry, which fills the manager with the catalog, takes save records
 * from it, shuffles them and loads them back. BM_SetData builds a new Registry for each iteration
 * with the clock stopped, while BM_CountSkins starts one scene and counts in it repeatedly.
 */
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/text/Culture.h"
#include "game/economy/CaseManager.h"
#include "game/economy/InventoryManager.h"
#include "game/save/SaveData.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <random>

namespace {

// Together 1000 * 100 = 100,000 skins, each a separate heap object.
constexpr int caseCount = 1000;
constexpr int skinsPerCase = 100;

CaseList GenerateCatalog() {
    CaseList cases;
    for (int i = 0; i < caseCount; ++i) {
        auto caseObject = std::make_shared<CaseObject>();
        caseObject->caseName = "Case number " + std::to_string(i);
        for (int j = 0; j < skinsPerCase; ++j) {
            auto skin = std::make_shared<Skin>();
            skin->skinName =
                "Skin " + std::to_string(i) + "/" + std::to_string(j) + " | Factory New";
            caseObject->skins.Add(skin);
        }
        cases.Add(caseObject);
    }
    return cases;
}

// A scene whose registry holds a fresh catalog and a save stored in shuffled order.
struct Registry {
    Registry() {
        platform.culture = Engine::Text::Culture("en-US");
        manager.casesData = GenerateCatalog();
        auto records = manager.GenerateCasesSaveData();
        // The fixed seed gives the same shuffled order on every run, so timings can be compared.
        std::mt19937 shuffle(7);
        std::shuffle(records->begin(), records->end(), shuffle);
        SaveData save;
        save.caseManagerSaveData.casesSaveData = records;
        manager.LoadSaveData(save);
    }
    // Declaration order matters: the scene is built on the platform and the manager lives in the
    // scene. All three exist before the constructor body runs, and the platform is destroyed last.
    Engine::Platform platform;
    Engine::Scene scene{platform};
    CaseManager& manager = scene.CreateObject("CaseManager").AddComponent<CaseManager>();
};

void BM_SetData(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto registry = std::make_unique<Registry>();
        state.ResumeTiming();
        registry->manager.SetData(registry->platform.culture);
        state.PauseTiming();
        // Destroyed while the clock is stopped, so freeing the catalog does not count towards
        // SetData.
        registry.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SetData)->Unit(benchmark::kMillisecond);

void BM_CountSkins(benchmark::State& state) {
    Registry registry;
    registry.scene.CreateObject("Inventory").AddComponent<InventoryManager>();
    registry.scene.Start();
    registry.manager.casesSaveData->at(3)->skins->at(5)->amountOwned = 2;
    for (auto _ : state) {
        benchmark::DoNotOptimize(InventoryManager::CountSkins());
    }
}
BENCHMARK(BM_CountSkins)->Unit(benchmark::kMicrosecond);

} // namespace
