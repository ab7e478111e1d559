#pragma once

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/audio/Sound.h"
#include "game/data/AuthoredContent.h"
#include "game/scene/GameScene.h"
#include "tests/engine/TestScene.h"
#include "tests/engine/audio/TestClips.h"
#include "tests/game/CatalogBuilders.h"
#include "tests/game/TemporaryFolder.h"

#include <memory>
#include <string>

// A small catalog: two rarities, a free case of two skins and a paid case of three.
inline AuthoredContent SmallContent() {
    AuthoredContent content;
    content.saveVersion = 2;
    content.defaultNormalCurrency = 500;
    content.inventoryMaxSize = 10;
    content.musicVolume = 0.8f;
    content.reel.transitionDuration = 1;
    content.reel.animationCurve = Engine::AnimationCurve({{0, 0, 0, 3}, {1, 1, 0, 0}});
    content.raritys.Add(MakeRarity("Common", 3, {0.6f, 0.6f, 0.6f, 1}, "WinCommon"));
    content.raritys.Add(MakeRarity("Rare", 1, {0.2f, 0.4f, 1, 1}, "WinRare"));
    content.cases.Add(
        MakeCase("Crate", {MakeSkin("Blade | Dawn", 2, 0), MakeSkin("Bow | Dusk", 8, 1)}, 0, true));
    content.cases.Add(MakeCase("Vault",
                               {MakeSkin("Axe | Ash", 50, 0), MakeSkin("Axe | Oak", 60, 0),
                                MakeSkin("Axe | Gold", 400, 1)},
                               100));
    return content;
}

// A sound effect of that name whose clip is a tenth of a second of silence.
inline std::shared_ptr<Sound> SilentSound(const std::string& name, float volume = 1) {
    auto sound = std::make_shared<Sound>();
    sound->soundName = name;
    sound->audioClip = SilentClip(name, 0.1);
    sound->volume = volume;
    sound->pitch = 1;
    return sound;
}

// Use it to test the managers, the save and the files beside it by calling them, on a small
// catalog, and to restart a game on the same data folder.
// The game's scene built from content, its data folder a fresh temporary one, the culture en-US,
// fixed steps of 1/60 s and a seeded random source; Start() runs the start-up. A test can run
// several games one after the other on one folder.
class GameFixture {
public:
    // Audio sources take their voices from `audio` when one is given.
    explicit GameFixture(const std::filesystem::path& dataFolder,
                         AuthoredContent content = SmallContent(),
                         std::shared_ptr<Engine::AudioBackend> audio = nullptr)
        : authored(std::move(content)) {
        if (audio) {
            scene.platform.audio = std::move(audio);
        }
        scene.platform.culture = Engine::Text::Culture("en-US");
        scene.platform.data.SetFolder(dataFolder);
        scene.UseFixedStep(1.0f / 60.0f, 1);
        managers = BuildGameScene(scene, authored);
    }

    void Start() { scene.Start(); }

    AuthoredContent authored;
    EngineTest::TestScene scene;
    Engine::MemoryLogSink log{scene.platform.log};
    GameManagers managers;
};
