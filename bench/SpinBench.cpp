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
#include <functional>
#include <memory>
#include <optional>
#include <string>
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

// The game's own scene over the shipped content without sounds or music, on `display` (or none),
// in a data folder of its own that it removes when it ends; `change` may add to the content
// before the scene is built. The scene has started; no frame has run.
struct BenchGame {
    BenchGame(const std::string& name, std::shared_ptr<Engine::DisplayDevice> display,
              const std::function<void(AuthoredContent&)>& change = {})
        : data(std::filesystem::temp_directory_path() /
               ("caseroll-" + name + "-bench-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(data);
        platform.data.SetFolder(data);
        if (display != nullptr) {
            platform.display = std::move(display);
        }
        content = LoadAuthoredContent(CASEROLL_CONTENT_DIR, platform.log);
        content.sounds.clear();
        content.playlist.clear();
        if (change) {
            change(content);
        }
        scene.emplace(platform);
        Engine::AddSceneSystems(*scene);
        scene->UseFixedStep(1.0f / 60.0f, 1);
        built = BuildGameScene(*scene, content);
        scene->Start();
    }
    ~BenchGame() { std::filesystem::remove_all(data); }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    std::filesystem::path data;
    Engine::Platform platform;
    AuthoredContent content;
    std::optional<Engine::Scene> scene;
    GameManagers built;
};

void BM_Spin(benchmark::State& state) {
    std::shared_ptr<CaseObject> big;
    BenchGame game("spin", nullptr, [&](AuthoredContent& content) {
        big = ThousandSkinCase(content);
        content.cases.Add(big);
    });
    Engine::Scene& scene = *game.scene;
    const GameManagers& built = game.built;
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
}

} // namespace

BENCHMARK(BM_Spin)->Unit(benchmark::kMicrosecond);

// One frame of the moving reel in the game's own scene at a phone's size (412 x 823, no draw
// device: the draw list is made but nobody draws it): the tasks, the contacts, the interface's
// pass, its layout and the draw list. The reel is opened again (outside the timing) whenever it
// has stopped. The browser's phone at CPU 4x has 3 ms for the whole frame, its drawing included;
// `allocations` is the count per frame (goal: none).
void BM_ReelFrame(benchmark::State& state) {
    auto display = std::make_shared<Engine::FixedDisplay>();
    display->SetResolution(412, 823, false);
    BenchGame game("reel", display);
    Engine::Scene& scene = *game.scene;
    const GameManagers& built = game.built;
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
}

BENCHMARK(BM_ReelFrame)->Unit(benchmark::kMicrosecond);
