#pragma once

#include "engine/core/Scene.h"
#include "game/data/AuthoredContent.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace Engine {
class AudioClip;
}
namespace Engine::UI {
class Font;
}

class ADManager;
class AudioManager;
class CaseManager;
class CaseUI;
class CurrencyManager;
class GameLogic;
class InventoryUI;
class InventoryManager;
class ObjectPooler;
class PreferencesManager;
class RarityManager;
class SaveLoadManager;
class StatsManager;
class UIManager;

// The managers of a built scene, and the parts of its interface that the app and tests start
// from; everything else is found by its object name (see the README's scene names).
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

// What the scene takes from the platform rather than from content/.
struct SceneResources {
    // The typeface of every label (DejaVu Sans from content/fonts/, through the platform's glyph
    // library); without one the labels hold their text but draw nothing.
    std::shared_ptr<Engine::UI::Font> font;
    // Reads a sound or music file; Engine::LoadAudioClip when empty. A run that builds many
    // scenes (the tests) can hand out clips it has read before.
    std::function<std::shared_ptr<const Engine::AudioClip>(const std::filesystem::path&)>
        loadAudioClip;
};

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
// Throws ContentError naming the catalog entry when a sound file cannot be read, and WiringError
// when the wiring names a button or a controller that was not built.
GameManagers BuildGameScene(Engine::Scene& scene, const AuthoredContent& content,
                            const SceneResources& resources = {});
