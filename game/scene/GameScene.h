#pragma once

#include "engine/core/Scene.h"
#include "game/data/AuthoredContent.h"

class ADManager;
class AudioManager;
class CaseManager;
class CurrencyManager;
class InventoryManager;
class RarityManager;
class SaveLoadManager;

// The managers of a built scene.
struct GameManagers {
    SaveLoadManager* saveLoadManager = nullptr;
    CaseManager* caseManager = nullptr;
    RarityManager* rarityManager = nullptr;
    CurrencyManager* currencyManager = nullptr;
    InventoryManager* inventoryManager = nullptr;
    ADManager* adManager = nullptr;
    AudioManager* audioManager = nullptr;
};

// Builds the game's scene from the authored content. The managers are made in the start order
// the game relies on: the save file manager before the case registry, so that the registry's
// sort also aligns a save whose records are stored in another order.
GameManagers BuildGameScene(Engine::Scene& scene, const AuthoredContent& content);
