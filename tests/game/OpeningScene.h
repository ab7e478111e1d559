#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/headless/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/files/Files.h"
#include "engine/files/PersistentData.h"
#include "engine/physics2d/TriggerCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Outline.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WorldSprite.h"
#include "game/audio/AudioManager.h"
#include "game/data/CaseManager.h"
#include "game/data/RarityManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/InventoryManager.h"
#include "game/opening/GameLogic.h"
#include "game/opening/ThisSkinGame.h"
#include "game/save/SaveData.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveLoadManager.h"
#include "game/services/ADManager.h"
#include "game/ui/CaseUI.h"
#include "game/ui/Gradient.h"
#include "game/ui/ObjectPooler.h"
#include "game/ui/ThisCaseUI.h"
#include "game/ui/ThisPreviewSkinUI.h"
#include "game/ui/UIManager.h"
#include "tests/engine/audio/TestClips.h"
#include "tests/game/CatalogBuilders.h"
#include "tests/game/CultureScope.h"
#include "tests/game/TemporaryFolder.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The case browser and the opening on a small hand-built scene: the managers, a switcher of
// eleven empty screens, the browser's and the result screen's fields as bare components, the
// three item templates with their pool (no copies until a list asks), the reel holder and a
// selector at x = 0. Time runs in fixed steps of 1/8 s, so that sums of steps are exact.
// Fill the catalog (rarities, cases) and the tuning fields, then Start(): the sounds UIClick,
// GameScroll and every rarity's sound are added, each skin and case without an icon gets one of
// its own, and the start-up runs with one frame.
class OpeningScene {
public:
    static constexpr float step = 0.125f;

    explicit OpeningScene(std::uint32_t seed = 1) {
        Engine::SetPersistentDataFolder(folder.path);
        scene.UseFixedStep(step, seed);
        Engine::SceneObject& managers = scene.CreateObject("Managers");
        saveLoad = &Add<SaveLoadManager>(managers, "SaveLoadManager");
        saveLoad->currentVersion = 1;
        cases = &Add<CaseManager>(managers, "CaseManager");
        rarities = &Add<RarityManager>(managers, "RarityManager");
        currency = &Add<CurrencyManager>(managers, "CurrencyManager");
        currency->defaultNormalCurrency = 500;
        inventory = &Add<InventoryManager>(managers, "InventoryManager");
        inventory->inventoryMaxSize = 100;
        Add<ADManager>(managers, "ADManager");
        audio = &Add<AudioManager>(managers, "AudioManager");
        auto& music =
            scene.CreateObject("Music", &audio->Object()).AddComponent<Engine::AudioSource>();
        music.SetPlayOnCreation(false);
        audio->musicSource = music;

        main = &scene.CreateObject("mainUIManager").AddComponent<UIManager>();
        for (int i = 0; i < 11; ++i) {
            Engine::SceneObject& screen = scene.CreateObject("screen " + std::to_string(i));
            screen.SetActive(i == 0);
            UI entry;
            entry.uiGameObject = screen;
            main->uiObjects.Add(entry);
        }

        Engine::SceneObject& fields = scene.CreateObject("Fields");
        browser = &scene.CreateObject("CaseUI").AddComponent<CaseUI>();
        browser->mainUIManager = *main;
        browser->c_Layout = scene.CreateObject("c_Layout");
        browser->c_ScrollRect = Add<Engine::UI::ScrollView>(fields, "c_ScrollRect");
        browser->ic_NameText = Add<Engine::UI::Label>(fields, "ic_NameText");
        browser->ic_CostText = Add<Engine::UI::Label>(fields, "ic_CostText");
        browser->ic_RarityGradient =
            Add<Brackenfold::Gradient::Gradient>(fields, "ic_RarityGradient");
        browser->ic_RarityOutline = Add<Engine::UI::Outline>(fields, "ic_RarityOutline");
        browser->ic_IconImage = Add<Engine::UI::Image>(fields, "ic_IconImage");
        browser->ic_OpenButton = Add<Engine::UI::Button>(fields, "ic_OpenButton");
        browser->ic_InventoryFullPanel = scene.CreateObject("ic_InventoryFullPanel", &fields);
        browser->ic_OddsList = scene.CreateObject("ic_OddsList", &fields);
        browser->ic_ExpectedWorthText = Add<Engine::UI::Label>(fields, "ic_ExpectedWorthText");
        browser->ic_ExpectedShareText = Add<Engine::UI::Label>(fields, "ic_ExpectedShareText");
        browser->s_CaseNameText = Add<Engine::UI::Label>(fields, "s_CaseNameText");
        browser->s_Layout = scene.CreateObject("s_Layout");
        browser->s_ScrollRect = Add<Engine::UI::ScrollView>(fields, "s_ScrollRect");
        browser->is_NameText = Add<Engine::UI::Label>(fields, "is_NameText");
        browser->is_RarityGradient =
            Add<Brackenfold::Gradient::Gradient>(fields, "is_RarityGradient");
        browser->is_RarityOutline = Add<Engine::UI::Outline>(fields, "is_RarityOutline");
        browser->is_IconImage = Add<Engine::UI::Image>(fields, "is_IconImage");
        browser->is_RarityText = Add<Engine::UI::Label>(fields, "is_RarityText");
        browser->is_WorthText = Add<Engine::UI::Label>(fields, "is_WorthText");
        browser->is_ChanceText = Add<Engine::UI::Label>(fields, "is_ChanceText");

        opening = &scene.CreateObject("GameLogic").AddComponent<GameLogic>();
        opening->mainUIManager = *main;
        opening->transitionDuration = 1;
        // Straight from 0 to 1 over the duration.
        opening->animationCurve = Engine::AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}});
        opening->timeToWaitAtEnd = 1;
        opening->es_NameText = Add<Engine::UI::Label>(fields, "es_NameText");
        opening->es_RarityText = Add<Engine::UI::Label>(fields, "es_RarityText");
        opening->es_WorthText = Add<Engine::UI::Label>(fields, "es_WorthText");
        opening->es_RarityImage = Add<Engine::UI::Image>(fields, "es_RarityImage");
        opening->es_IconImage = Add<Engine::UI::Image>(fields, "es_IconImage");
        opening->es_SaveButton = Add<Engine::UI::Button>(fields, "es_SaveButton");

        Engine::SceneObject& world = scene.CreateObject("ReelWorld");
        holder = &scene.CreateObject("skinsLayout", &world);
        opening->skinsLayout = *holder;
        selector = &scene.CreateObject("Selector", &world);
        selector->SetTag("Selector");
        selector->AddComponent<Engine::Physics2D::TriggerCollider>().size = {0.05f, 4};

        Engine::SceneObject& templates = scene.CreateObject("Templates");
        templates.SetActive(false);
        Engine::SceneObject& caseItem = scene.CreateObject(caseKey, &templates);
        caseItem.AddComponent<Brackenfold::Gradient::Gradient>();
        caseItem.AddComponent<Engine::UI::Button>();
        auto& caseEntry = caseItem.AddComponent<ThisCaseUI>();
        caseEntry.caseIconImage = Add<Engine::UI::Image>(caseItem, "caseIconImage");
        caseEntry.caseRarityImage = Add<Engine::UI::Image>(caseItem, "caseRarityImage");
        caseEntry.caseNameText = Add<Engine::UI::Label>(caseItem, "caseNameText");
        caseEntry.caseCostText = Add<Engine::UI::Label>(caseItem, "caseCostText");
        Engine::SceneObject& skinItem = scene.CreateObject(skinKey, &templates);
        skinItem.AddComponent<Brackenfold::Gradient::Gradient>();
        skinItem.AddComponent<Engine::UI::Button>();
        auto& skinEntry = skinItem.AddComponent<ThisPreviewSkinUI>();
        skinEntry.skinIconImage = Add<Engine::UI::Image>(skinItem, "skinIconImage");
        skinEntry.skinRarityImage = Add<Engine::UI::Image>(skinItem, "skinRarityImage");
        skinEntry.skinNameText = Add<Engine::UI::Label>(skinItem, "skinNameText");
        skinEntry.skinChanceText = Add<Engine::UI::Label>(skinItem, "skinChanceText");
        card = &scene.CreateObject(cardKey, &templates);
        card->AddComponent<Engine::UI::WorldSprite>().size = {2.5f, 3.2f};
        card->AddComponent<Engine::Physics2D::TriggerCollider>().size = {2.5f, 3.2f};
        auto& face = card->AddComponent<ThisSkinGame>();
        face.skinRarity = Add<Engine::UI::WorldSprite>(*card, "skinRarity");
        face.skinIcon = Add<Engine::UI::WorldSprite>(*card, "skinIcon");

        pool = &scene.CreateObject("objectPooler").AddComponent<ObjectPooler>();
        pool->poolItems.Add({caseItem, true, *browser->c_Layout, 0});
        pool->poolItems.Add({skinItem, true, *browser->s_Layout, 0});
        pool->poolItems.Add({*card, true, *holder, 0});
        browser->objectPooler = *pool;
        opening->objectPooler = *pool;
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

    CultureScope culture{"en-US"};
    Engine::MemoryLogSink log;
    TemporaryFolder folder;
    std::shared_ptr<Engine::RecordingAudioBackend> backend =
        std::make_shared<Engine::RecordingAudioBackend>();
    Engine::AudioBackendScope backendScope{backend};
    Engine::Scene scene;

    SaveLoadManager* saveLoad = nullptr;
    CaseManager* cases = nullptr;
    RarityManager* rarities = nullptr;
    CurrencyManager* currency = nullptr;
    InventoryManager* inventory = nullptr;
    AudioManager* audio = nullptr;
    UIManager* main = nullptr;
    CaseUI* browser = nullptr;
    GameLogic* opening = nullptr;
    ObjectPooler* pool = nullptr;
    Engine::SceneObject* holder = nullptr;
    Engine::SceneObject* selector = nullptr;
    // The reel card template; a test may change its shape before Start().
    Engine::SceneObject* card = nullptr;

private:
    template <class T> T& Add(Engine::SceneObject& parent, const std::string& name) {
        return scene.CreateObject(name, &parent).AddComponent<T>();
    }
};
