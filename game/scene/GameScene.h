#pragma once

#include "engine/core/Scene.h"
#include "engine/tasks/Steps.h"
#include "game/data/ContentLoader.h"

class ADManager;
class AudioManager;
class CaseManager;
class CaseUI;
class CurrencyManager;
class GameLogic;
class InventoryUI;
class InventoryManager;
class ObjectPooler;
class LocksManager;
class PreferencesManager;
class RarityManager;
class SaveLoadManager;
class StatsManager;
class UIManager;

// The managers of a built scene, and the parts of its interface that the app and tests start
// from; everything else is found by its object name (docs/scene.md lists the names).
struct GameManagers {
    SaveLoadManager* saveLoadManager = nullptr;
    CaseManager* caseManager = nullptr;
    RarityManager* rarityManager = nullptr;
    CurrencyManager* currencyManager = nullptr;
    InventoryManager* inventoryManager = nullptr;
    ADManager* adManager = nullptr;
    AudioManager* audioManager = nullptr;
    StatsManager* statsManager = nullptr;
    PreferencesManager* preferencesManager = nullptr;
    LocksManager* locksManager = nullptr;
    // The main screen switcher (screens 0 to 11) and the settings tabs' switcher.
    UIManager* mainUIManager = nullptr;
    UIManager* settingsUIManager = nullptr;
    ObjectPooler* objectPooler = nullptr;
    Engine::SceneObject* canvas = nullptr;
    // The reel holder: every reel card is its child.
    Engine::SceneObject* skinsLayout = nullptr;
    // The case browser, the opening and the inventory screens.
    CaseUI* caseUI = nullptr;
    GameLogic* gameLogic = nullptr;
    InventoryUI* inventoryUI = nullptr;
};

// Registers the persisting managers with the save file manager, in the order their sections are
// made, written and handed over (advertising, audio, cases, wallet), and the case registry as the
// catalog a save is brought in line with.
void RegisterSaveSections(SaveLoadManager& saveLoad);

// The game's name: the window's title and the name of its data folder.
inline constexpr const char* gameName = "Caseroll";

// The reel card's drawn size in world units (the cards stand 2.75 apart).
inline constexpr float reelCardWidth = 2.5f;
inline constexpr float reelCardHeight = 3.2f;

// Builds the game's scene from the authored content: the managers, the audio manager's sounds
// and playlist, the interface (screens 0 to 10, the settings tabs, the navigation bar, the
// notices), the item templates and their pool, and the reel's world. The managers are made in
// the start order the game relies on: the save file manager before the case registry, so that
// the registry's sort also aligns a save whose records are stored in another order.
// The content's message catalogs become the platform's (content without any keeps the platform's;
// with none at all the build fails with a ContentError naming languages/en.po).
// Throws ContentError naming the catalog entry when a sound file cannot be read, and WiringError
// when the wiring names a button or a controller that was not built.
GameManagers BuildGameScene(Engine::Scene& scene, const AuthoredContent& content,
                            const SceneResources& resources = {});
// The same in steps of a few milliseconds each, for a caller that does other work in between:
// `built` fills in as they run. `scene`, `content` and `built` must outlive the last step, and
// what a step throws ends the build.
Engine::Steps BuildGameSceneInSteps(Engine::Scene& scene, const AuthoredContent& content,
                                    SceneResources resources, GameManagers& built);
