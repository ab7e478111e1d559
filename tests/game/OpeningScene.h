#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/draw/WorldSprite.h"
#include "engine/files/Files.h"
#include "engine/files/PersistentData.h"
#include "engine/physics2d/TriggerCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Outline.h"
#include "engine/ui/ScrollView.h"
#include "game/audio/AudioManager.h"
#include "game/data/RarityManager.h"
#include "game/economy/CaseManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/InventoryManager.h"
#include "game/opening/GameLogic.h"
#include "game/opening/ThisSkinGame.h"
#include "game/preferences/PreferencesManager.h"
#include "game/save/SaveData.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveLoadManager.h"
#include "game/scene/GameScene.h"
#include "game/scene/SceneInterface.h"
#include "game/services/ADManager.h"
#include "game/ui/CaseUI.h"
#include "game/ui/ThisCaseUI.h"
#include "game/ui/ThisPreviewSkinUI.h"
#include "game/widgets/Gradient.h"
#include "game/widgets/ObjectPooler.h"
#include "game/widgets/UIManager.h"
#include "tests/engine/TestScene.h"
#include "tests/engine/audio/TestClips.h"
#include "tests/game/CatalogBuilders.h"
#include "tests/game/TemporaryFolder.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Use it to test the case browser, the reel and the opening on a catalog the test makes itself.
// The case browser and the opening on the game's own scene (BuildGameScene, its builders and
// its wiring), built from content with no catalog: the tests fill the managers' rarities and
// cases before Start(). The reel holder and the selector at x = 0 are the scene's; the three item
// templates wait with their pool (no copies until a list asks). Time runs in fixed steps of
// 1/8 s, so that sums of steps are exact. Start() adds the sounds UIClick, GameScroll and every
// rarity's sound, gives each skin and case without an icon one of its own, and runs the start-up
// with one frame.
class OpeningScene {
public:
    static constexpr float step = 0.125f;

    explicit OpeningScene(std::uint32_t seed = 1) {
        scene.platform.culture = Engine::Text::Culture("en-US");
        scene.platform.data.SetFolder(folder.path);
        scene.platform.audio = backend;
        scene.UseFixedStep(step, seed);
        AuthoredContent content;
        content.saveVersion = 1;
        content.defaultNormalCurrency = 500;
        content.inventoryMaxSize = 100;
        content.reel.transitionDuration = 1;
        // Straight from 0 to 1 over the duration.
        content.reel.animationCurve = Engine::AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}});
        content.reel.timeToWaitAtEnd = 1;
        const GameManagers built = BuildGameScene(scene, content);
        saveLoad = built.saveLoadManager;
        cases = built.caseManager;
        rarities = built.rarityManager;
        currency = built.currencyManager;
        inventory = built.inventoryManager;
        audio = built.audioManager;
        preferences = built.preferencesManager;
        main = built.mainUIManager;
        browser = built.caseUI;
        opening = built.gameLogic;
        pool = built.objectPooler;
        holder = built.skinsLayout;
        selector = scene.Find("Selector");
        card = FindIn(*scene.Find("Templates"), cardKey);
    }

    void Start() {
        std::set<std::string> names{"UIClick", "GameScroll"};
        for (const auto& rarity : rarities->raritys) {
            names.insert(rarity->soundName);
        }
        for (const std::string& name : names) {
            auto sound = std::make_shared<Sound>();
            sound->soundName = name;
            sound->audioClip = SilentClip(name, 0.05);
            sound->volume = 1;
            sound->pitch = 1;
            audio->sounds.Add(sound);
        }
        int icons = 0;
        for (const auto& shown : cases->casesData) {
            if (!shown->iconSprite) {
                shown->iconSprite = Icon("case " + std::to_string(icons++));
            }
            for (const auto& skin : shown->skins) {
                if (!skin->iconSprite) {
                    skin->iconSprite = Icon("skin " + std::to_string(icons++));
                }
            }
        }
        scene.Start();
        scene.Frame();
        backend->ClearPlays();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            scene.Frame();
        }
    }

    static Engine::SpriteRef Icon(std::string file) {
        return std::make_shared<const Engine::Sprite>(Engine::Sprite{std::move(file)});
    }

    // The index in the sorted catalog of the case of that name; -1 when there is none.
    int CaseIndex(const std::string& name) const {
        for (int i = 0; i < cases->casesData.Count(); ++i) {
            if (cases->casesData[i]->caseName == name) {
                return i;
            }
        }
        return -1;
    }
    SkinSaveData& Record(int caseIndex, int skinIndex) const {
        return *cases->casesSaveData->at(static_cast<std::size_t>(caseIndex))
                    ->skins->at(static_cast<std::size_t>(skinIndex));
    }
    // Every owned count, case by case.
    std::vector<std::vector<int>> Counts() const {
        std::vector<std::vector<int>> counts;
        for (const auto& record : *cases->casesSaveData) {
            counts.emplace_back();
            for (const auto& skin : *record->skins) {
                counts.back().push_back(skin->amountOwned);
            }
        }
        return counts;
    }

    // The sound names played so far, in order; without the reel's ticks unless asked.
    std::vector<std::string> Sounds(bool withTicks = false) const {
        std::vector<std::string> played;
        for (const auto& play : backend->Plays()) {
            if (withTicks || play.source != "GameScroll") {
                played.push_back(play.source);
            }
        }
        return played;
    }
    int Plays(const std::string& sound) const {
        int count = 0;
        for (const auto& play : backend->Plays()) {
            count += play.source == sound ? 1 : 0;
        }
        return count;
    }

    SaveData SavedFile() const {
        return DecodeSaveFile(Engine::Files::ReadAll(folder.path / "save.dat"));
    }

    // The copies the pool made for a key, in the group's order.
    std::vector<Engine::SceneObject*> Copies(const std::string& key) const {
        std::vector<Engine::SceneObject*> copies;
        for (const ParentPoolItem& group : pool->spawnedPoolItems) {
            if (group.poolItemName == key) {
                for (const auto& copy : group.gameObjects) {
                    copies.push_back(copy.Get());
                }
            }
        }
        return copies;
    }

    // Runs frames until the result screen shows; false when it does not within `limit` frames.
    bool RunToResult(int limit = 200) {
        for (int i = 0; i < limit && main->selectedMenu != 10; ++i) {
            scene.Frame();
        }
        return main->selectedMenu == 10;
    }

    inline static const std::string caseKey = "Case UI_Prefab";
    inline static const std::string skinKey = "Preview Skin UI_Prefab";
    inline static const std::string cardKey = "Skin Game_Prefab";

    TemporaryFolder folder;
    std::shared_ptr<Engine::RecordingAudioBackend> backend =
        std::make_shared<Engine::RecordingAudioBackend>();
    EngineTest::TestScene scene;
    Engine::MemoryLogSink log{scene.platform.log};

    SaveLoadManager* saveLoad = nullptr;
    CaseManager* cases = nullptr;
    RarityManager* rarities = nullptr;
    CurrencyManager* currency = nullptr;
    InventoryManager* inventory = nullptr;
    AudioManager* audio = nullptr;
    PreferencesManager* preferences = nullptr;
    UIManager* main = nullptr;
    CaseUI* browser = nullptr;
    GameLogic* opening = nullptr;
    ObjectPooler* pool = nullptr;
    Engine::SceneObject* holder = nullptr;
    Engine::SceneObject* selector = nullptr;
    // The reel card template; a test may change its shape before Start().
    Engine::SceneObject* card = nullptr;
};
