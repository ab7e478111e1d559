/*
 * Assembles the game's scene: text catalogs, managers, the canvas with its screens, the item pool
 * and the button wiring. BuildGameSceneInSteps is a coroutine that makes the managers first and
 * then drives a second coroutine, BuildInterface, passing its pauses on; BuildGameScene runs the
 * same steps without a break. The screen builders share one InterfaceContext, through which they
 * reach the canvas and the templates and leave their pool items. The order matters: later parts
 * take pointers to earlier ones, and the wiring near the end looks buttons up by name.
 */
#include "game/scene/GameScene.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Placement.h"
#include "game/audio/AudioManager.h"
#include "game/data/RarityManager.h"
#include "game/economy/CaseManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/InventoryManager.h"
#include "game/economy/LocksManager.h"
#include "game/opening/BulkOpening.h"
#include "game/opening/GameLogic.h"
#include "game/preferences/PreferencesManager.h"
#include "game/save/SaveLoadManager.h"
#include "game/scene/InterfaceWiring.h"
#include "game/scene/SceneInterface.h"
#include "game/scene/SceneStyle.h"
#include "game/services/ADManager.h"
#include "game/shell/RuntimeManager.h"
#include "game/stats/StatsManager.h"
#include "game/ui/CaseUI.h"
#include "game/ui/CurrencyUI.h"
#include "game/ui/InventoryUI.h"
#include "game/ui/ScreenIndex.h"
#include "game/ui/TradeUpUI.h"
#include "game/widgets/ObjectPooler.h"
#include "game/widgets/UIManager.h"

namespace {

// T appears only in the return type, so each call has to name it. The object becomes a child of
// `managers`, and the scene, not the caller, keeps the component.
template <class T>
T& AddManager(Engine::Scene& scene, Engine::SceneObject& managers, const char* name) {
    return scene.CreateObject(name, &managers).AddComponent<T>();
}

// The catalog's sounds and playlist, their files read by the content loader.
void LoadAudio(AudioManager& audio, const AuthoredContent& content,
               const SceneResources& resources) {
    // The loaded clips are matched to the entries by position: `clips.sounds[i]` belongs to
    // `content.sounds[i]`, so neither list may be sorted or filtered before the loop below.
    ContentAudio clips = LoadContentAudio(content, resources.loadAudioClip);
    for (std::size_t i = 0; i < content.sounds.size(); ++i) {
        const SoundEntry& entry = content.sounds[i];
        auto sound = std::make_shared<Sound>();
        sound->soundName = entry.soundName;
        sound->audioClip = clips.sounds[i];
        sound->volume = entry.volume;
        sound->pitch = entry.pitch;
        audio.sounds.Add(sound);
    }
    for (const auto& track : clips.playlist) {
        audio.soundTracks.Add(track);
    }
}

// The interface in steps of a few screens each.
Engine::Steps BuildInterface(Engine::Scene& scene, const AuthoredContent& content,
                             const SceneResources& resources, GameManagers& built) {
    Engine::SceneObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<Engine::UI::Placement>();
    auto& canvas = canvasObject.AddComponent<Engine::UI::Canvas>();
    canvas.referenceSize = {SceneStyle::referenceWidth, SceneStyle::referenceHeight};
    canvas.scaling = Engine::UI::CanvasScaling::Blend;
    canvas.heightWeight = 0.5f;
    built.canvas = &canvasObject;

    // The item templates wait in a folder that is never shown; their copies live in the lists.
    Engine::SceneObject& templates = scene.CreateObject("Templates");
    templates.SetActive(false);

    auto& main = scene.CreateObject("mainUIManager", &canvasObject).AddComponent<UIManager>();
    main.selectedMenu = Screen::mainMenu;
    built.mainUIManager = &main;
    auto& currency = scene.CreateObject("CurrencyUI", &canvasObject).AddComponent<CurrencyUI>();

    SceneBuilder build(scene, resources.font);
    // One context serves every builder in this function. It lives in the coroutine's frame, so it
    // survives the pauses, and what a builder adds to its `poolItems` is still there when the pool
    // is made.
    InterfaceContext context{build,        content,   built, main,    currency,
                             canvasObject, templates, {},    nullptr, nullptr};
    const MainMenus menus = BuildMainMenus(context);
    co_await Engine::Steps::Pause();
    CaseUI& browser = BuildCaseScreens(context);
    co_await Engine::Steps::Pause();
    InventoryUI& inventory = BuildInventoryScreens(context);
    BuildStoreScreen(context);
    co_await Engine::Steps::Pause();
    const SettingsScreen settings = BuildSettingsScreen(context);
    BuildNavigationBar(context);
    co_await Engine::Steps::Pause();
    GameLogic& opening = BuildOpeningScreens(context);
    StatsUI& stats = BuildStatsScreen(context);
    co_await Engine::Steps::Pause();
    BulkOpening& bulk = BuildBulkResultScreen(context);
    TradeUpUI& tradeUp = BuildTradeUpScreen(context);
    co_await Engine::Steps::Pause();
    const AppPanels panels = BuildAppPanels(context);
    // Takes a panel that BuildAppPanels has just returned, so these two calls cannot change
    // places.
    const Advertisements ads = BuildAdvertisements(context, *panels.adsNotAvailable);
    // The main menu is shown at start.
    main.uiObjects[Screen::mainMenu].uiGameObject->SetActive(true);

    // The pool is made after its templates and containers: it copies them when it is created.
    // Every template starts with no copies; a list makes its items the first time it needs them,
    // which keeps the start short, and reuses them from then on.
    auto& pool = scene.CreateObject("objectPooler").AddComponent<ObjectPooler>();
    // By now each screen builder has added its own templates to this list; a template added after
    // this loop would have no place in the pool.
    for (const PoolItem& item : context.poolItems) {
        pool.poolItems.Add(item);
    }
    built.objectPooler = &pool;
    built.settingsUIManager = settings.settingsUIManager;
    // The opening's own reference is handed on, so the record and the opening name the same reel
    // holder.
    built.skinsLayout = opening.skinsLayout.Get();
    built.caseUI = &browser;
    built.gameLogic = &opening;
    built.inventoryUI = &inventory;
    // The screens were built before the pool existed, so they receive it only here. The browser
    // also gets the opening operations of GameLogic and BulkOpening as function pointers, which
    // lets it start an opening without holding either component.
    browser.objectPooler = pool;
    browser.openCase = &GameLogic::OpenCase;
    browser.prepareOpening = &GameLogic::PrepareOpening;
    browser.openMany = &BulkOpening::OpenMany;
    opening.objectPooler = pool;
    inventory.objectPooler = pool;
    tradeUp.objectPooler = pool;

    auto& runtime = scene.CreateObject("RuntimeManager").AddComponent<RuntimeManager>();
    runtime.mainUIManager = &main;
    runtime.normalMainMenu = menus.normalMainMenu;
    runtime.noMobileMainMenu = menus.noMobileMainMenu;
    runtime.videoSettingsButton = settings.videoSettingsButton;
    const AppShell shell = BuildAppShell(context, *panels.quitWarningUI);
    co_await Engine::Steps::Pause();

    // Every part is built: the buttons get their operations, once.
    Controllers controllers;
    // A controller left out here stays null, and ApplyWiring then refuses the whole table if a row
    // uses it. A new controller therefore needs its field, its assignment here and its rows in
    // InterfaceWiring.
    controllers.caseUI = &browser;
    controllers.inventoryUI = &inventory;
    controllers.gameLogic = &opening;
    controllers.settingsUI = settings.settingsUI;
    controllers.languageDropdown = settings.languageDropdown;
    controllers.statsUI = &stats;
    controllers.bulkOpening = &bulk;
    controllers.tradeUpUI = &tradeUp;
    // These two dropdowns are read back from the screens that own them, so those screens must have
    // set the references while they were built.
    controllers.filterDropdown = inventory.inv_FilterDropdown.Get();
    controllers.rarityDropdown = tradeUp.tu_RarityDropdown.Get();
    controllers.resolutionDropdown = settings.resolutionDropdown;
    controllers.dailyLimitDropdown = settings.dailyLimitDropdown;
    // Set by BuildGameSceneInSteps before it starts the interface; this function makes no
    // advertising manager itself.
    controllers.adManager = built.adManager;
    controllers.applicationFunctions = shell.applicationFunctions;
    controllers.links = shell.links;
    controllers.socialLinks = shell.socialLinks;
    controllers.about = shell.about;
    controllers.adsHandler = ads.adsHandler;
    controllers.afterSelling = ads.afterSelling;
    controllers.afterKeeping = ads.afterKeeping;
    controllers.afterInventorySale = ads.afterInventorySale;
    // Only buttons under the canvas are searched. The Templates folder is a separate object
    // outside it, so a template's button is not reached by the table and has to be bound where it
    // is built.
    ApplyWiring(canvasObject, InterfaceWiring(controllers));
    BuildSaveFailureNotice(context);
}

} // namespace

void RegisterSaveSections(SaveLoadManager& saveLoad) {
    saveLoad.AddSection<ADManager>(&SaveData::adManagerSaveData);
    saveLoad.AddSection<AudioManager>(&SaveData::audioManagerSaveData);
    saveLoad.AddSection<CaseManager>(&SaveData::caseManagerSaveData);
    saveLoad.AddSection<CurrencyManager>(&SaveData::currencyManagerSaveData);
    saveLoad.UseCatalog<CaseManager>();
}

// Runs all the steps before returning, so the local `built` and the caller's references outlive
// the coroutine that uses them.
GameManagers BuildGameScene(Engine::Scene& scene, const AuthoredContent& content,
                            const SceneResources& resources) {
    GameManagers built;
    BuildGameSceneInSteps(scene, content, resources, built).RunAll();
    return built;
}

// `resources` is taken by value so that the coroutine keeps its own copy across pauses; a
// reference to a caller's temporary, such as the default argument of BuildGameScene, would dangle
// after the first return to the caller. The other parameters are references and rest on the
// caller.
Engine::Steps BuildGameSceneInSteps(Engine::Scene& scene, const AuthoredContent& content,
                                    SceneResources resources, GameManagers& built) {
    // The content's catalogs, in the language the run chose or the platform's culture names.
    Engine::Text::Texts& texts = scene.GetPlatform().texts;
    if (!content.languages.empty()) {
        texts.SetCatalogs(content.languages);
    } else if (texts.Catalogs().empty()) {
        // Thrown before any manager is created, so a run without texts leaves no half-built scene
        // behind. The path only serves the message: no file is opened here.
        throw ContentError((content.folder / "languages" / "en.po").string() +
                           ": cannot be opened");
    }
    texts.SetSystemCulture(scene.GetPlatform().culture.Name());
    Engine::SceneObject& managers = scene.CreateObject("Managers");

    auto& saveLoad = AddManager<SaveLoadManager>(scene, managers, "SaveLoadManager");
    // The version and the sections are set before any other manager is added, so they are in place
    // when the case registry and the rest are created.
    saveLoad.currentVersion = content.saveVersion;
    RegisterSaveSections(saveLoad);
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
    LoadAudio(audio, content, resources);
    built.audioManager = &audio;
    // What is kept beside the save, not in it.
    built.statsManager = &AddManager<StatsManager>(scene, managers, "StatsManager");
    built.preferencesManager =
        &AddManager<PreferencesManager>(scene, managers, "PreferencesManager");
    built.locksManager = &AddManager<LocksManager>(scene, managers, "LocksManager");

    co_await Engine::Steps::Pause();
    // The inner coroutine holds a reference to `resources`, which is this coroutine's own copy.
    // Both live in this frame, so the reference stays valid until the interface is finished.
    Engine::Steps interface = BuildInterface(scene, content, resources, built);
    // Each pause of the interface becomes a pause of this coroutine, so the caller gets control
    // back between groups of screens. BuildInterface pauses seven times; running it straight
    // through here would turn all of that into one long step.
    while (interface.RunStep()) {
        co_await Engine::Steps::Pause();
    }
}
