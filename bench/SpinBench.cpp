// One opening's Spin in the game's own scene on a case of 1,000 skins: the previous reel handed
// back, 30 cards taken from the warm pool, each drawn by rarity weight and painted, the stop
// position, the switch to the reel screen and the reel task's first step. Goal: within 50 µs,
// with no allocation; `allocations` is the count per Spin once the pool is warm.
#include "bench/AllocationCounter.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneSystems.h"
#include "game/data/AuthoredContent.h"
#include "game/data/ContentLoader.h"
#include "game/economy/CaseManager.h"
#include "game/opening/GameLogic.h"
#include "game/scene/GameScene.h"
#include "game/ui/ScreenIndex.h"
#include "game/widgets/UIManager.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

std::shared_ptr<CaseObject> ThousandSkinCase(const AuthoredContent& content) {
    auto big = std::make_shared<CaseObject>(*content.cases[0]);
    big->caseName = "Thousand";
    big->skins = SkinList();
    for (int i = 0; i < 1000; ++i) {
        auto skin = std::make_shared<Skin>(*content.cases[0]->skins[0]);
        skin->skinName = "Skin ";
        skin->skinName += std::to_string(i);
        skin->rarityIndex = i % content.raritys.Count();
        big->skins.Add(skin);
    }
    return big;
}

void BM_Spin(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       ("caseroll-spin-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    Engine::Platform platform;
    platform.data.SetFolder(data);
    AuthoredContent content = LoadAuthoredContent(CASEROLL_CONTENT_DIR, platform.log);
    content.sounds.clear();
    content.playlist.clear();
    auto big = ThousandSkinCase(content);
    content.cases.Add(big);
    Engine::Scene scene{platform};
    Engine::AddSceneSystems(scene);
    scene.UseFixedStep(1.0f / 60.0f, 1);
    GameManagers built = BuildGameScene(scene, content);
    scene.Start();
    scene.Frame();
    GameLogic& opening = *built.gameLogic;
    for (int i = 0; i < built.caseManager->casesData.Count(); ++i) {
        if (built.caseManager->casesData[i] == big) {
            opening.currentCaseIndex = i;
        }
    }
    // The first openings make the cards and let the scene's lists reach their size.
    for (int i = 0; i < 3; ++i) {
        opening.Spin();
        scene.Frame();
    }
    const std::size_t before = AllocationCounter::Allocations();
    for (auto _ : state) {
        opening.Spin();
    }
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(AllocationCounter::Allocations() - before) /
                           static_cast<double>(state.iterations()));
    std::filesystem::remove_all(data);
}

} // namespace

BENCHMARK(BM_Spin)->Unit(benchmark::kMicrosecond);

// One frame of the moving reel in the game's own scene at a phone's size (412 x 823, no draw
// device: the draw list is made but nobody draws it): the tasks, the contacts, the interface's
// pass, its layout and the draw list. The reel is opened again (outside the timing) whenever it
// has stopped. The browser's phone at CPU 4x has 3 ms for the whole frame, its drawing included;
// `allocations` is the count per frame (goal: none).
void BM_ReelFrame(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       ("caseroll-reel-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    Engine::Platform platform;
    platform.data.SetFolder(data);
    auto display = std::make_shared<Engine::FixedDisplay>();
    display->SetResolution(412, 823, false);
    platform.display = display;
    AuthoredContent content = LoadAuthoredContent(CASEROLL_CONTENT_DIR, platform.log);
    content.sounds.clear();
    content.playlist.clear();
    Engine::Scene scene{platform};
    Engine::AddSceneSystems(scene);
    scene.UseFixedStep(1.0f / 60.0f, 1);
    GameManagers built = BuildGameScene(scene, content);
    scene.Start();
    GameLogic& opening = *built.gameLogic;
    for (int i = 0; i < built.caseManager->casesData.Count(); ++i) {
        if (built.caseManager->casesData[i]->free) {
            opening.currentCaseIndex = i;
        }
    }
    UIManager& screens = *built.mainUIManager;
    auto open = [&] {
        opening.Spin();
        // Past the first frames, whose layout takes the reel screen in.
        for (int i = 0; i < 3; ++i) {
            scene.Frame();
        }
    };
    for (int i = 0; i < 60; ++i) {
        scene.Frame();
    }
    open();
    std::size_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        if (screens.selectedMenu != Screen::reel ||
            opening.SkinsHolderEndPosition().x == built.skinsLayout->WorldPosition().x) {
            state.PauseTiming();
            open();
            state.ResumeTiming();
        }
        const std::size_t before = AllocationCounter::Allocations();
        scene.Frame();
        allocations += AllocationCounter::Allocations() - before;
        ++frames;
    }
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
    std::filesystem::remove_all(data);
}

BENCHMARK(BM_ReelFrame)->Unit(benchmark::kMicrosecond);
