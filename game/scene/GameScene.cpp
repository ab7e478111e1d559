#include "game/scene/GameScene.h"

#include "engine/audio/AudioSource.h"
#include "game/audio/AudioManager.h"
#include "game/data/CaseManager.h"
#include "game/data/RarityManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/InventoryManager.h"
#include "game/save/SaveLoadManager.h"
#include "game/services/ADManager.h"

namespace {
template <class T>
T& AddManager(Engine::Scene& scene, Engine::SceneObject& managers, const char* name) {
    return scene.CreateObject(name, &managers).AddComponent<T>();
}
} // namespace

GameManagers BuildGameScene(Engine::Scene& scene, const AuthoredContent& content) {
    Engine::SceneObject& managers = scene.CreateObject("Managers");
    GameManagers built;

    auto& saveLoad = AddManager<SaveLoadManager>(scene, managers, "SaveLoadManager");
    saveLoad.currentVersion = content.saveVersion;
    built.saveLoadManager = &saveLoad;

    auto& caseManager = AddManager<CaseManager>(scene, managers, "CaseManager");
    caseManager.casesData.CopyFrom(content.cases);
    built.caseManager = &caseManager;

    auto& rarityManager = AddManager<RarityManager>(scene, managers, "RarityManager");
    rarityManager.raritys.CopyFrom(content.raritys);
    built.rarityManager = &rarityManager;

    auto& currency = AddManager<CurrencyManager>(scene, managers, "CurrencyManager");
    currency.defaultNormalCurrency = content.defaultNormalCurrency;
    built.currencyManager = &currency;

    auto& inventory = AddManager<InventoryManager>(scene, managers, "InventoryManager");
    inventory.inventoryMaxSize = content.inventoryMaxSize;
    built.inventoryManager = &inventory;

    built.adManager = &AddManager<ADManager>(scene, managers, "ADManager");
    auto& audio = AddManager<AudioManager>(scene, managers, "AudioManager");
    // The playlist moves on when a track ends, so the music source never loops.
    auto& music = scene.CreateObject("Music", &audio.Object()).AddComponent<Engine::AudioSource>();
    music.SetPlayOnCreation(false);
    music.SetVolume(content.musicVolume);
    audio.musicSource = &music;
    built.audioManager = &audio;
    return built;
}
