#pragma once

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/data/AuthoredContent.h"
#include "game/scene/SceneBuilder.h"
#include "game/widgets/PoolItem.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class AdsHandler;
class ApplicationFunctions;
class BetterDropdown;
class BulkOpening;
class CaseUI;
class CurrencyUI;
class GameLogic;
struct GameManagers;
class InterstitialAd;
class InventoryUI;
class ObjectPooler;
class Open;
class PanelOpen;
class SettingsUI;
class StatsUI;
class TradeUpUI;
class UIManager;
class open;
class videoh;
class videos;

// What every part of the interface is built with: the style, the catalog, the main switcher, the
// wallet labels' owner, the canvas and the inactive folder of templates.
struct InterfaceContext {
    SceneBuilder& build;
    const AuthoredContent& content;
    const GameManagers& managers;
    UIManager& mainUIManager;
    CurrencyUI& currencyUI;
    Engine::SceneObject& canvas;
    Engine::SceneObject& templates;
    // The item templates with their list containers, for the pool made after the screens.
    std::vector<PoolItem> poolItems;
    // Made by one part for the parts built after it: the navigation bar, and the reel world's
    // camera.
    Engine::SceneObject* navigationBar = nullptr;
    Engine::SceneObject* reelCamera = nullptr;
};

// A full screen: its root (a child of the canvas), the bar across its top, the area below the
// bar and above the navigation bar, and the title label.
struct ScreenFrame {
    Engine::SceneObject* root = nullptr;
    Engine::SceneObject* header = nullptr;
    Engine::SceneObject* body = nullptr;
    Engine::UI::Label* title = nullptr;
};

struct ScreenOptions {
    // The title label's object name and its text (none for a title its screen fills in).
    std::string titleName = "Title";
    TextKey title;
    // A title that needs its own row in portrait.
    bool longTitle = false;
    // The back button: its name, and what it runs; no button when empty.
    std::string backName;
    std::function<void()> back;
    // Whether the screen keeps room for the navigation bar at the bottom.
    bool navigation = true;
};

// Makes a screen with its background, header (back button, title, wallet) and body, and appends
// it to the main switcher as the next index, hidden.
ScreenFrame MakeScreen(InterfaceContext& context, const std::string& name,
                       const ScreenOptions& options);
// A wallet chip ("UC" and the wallet) kept up to date by the scene's CurrencyUI.
Engine::UI::Label& MakeWalletChip(InterfaceContext& context, Engine::SceneObject& parent,
                                  const Box& box);
// A handler that switches the main switcher to `index` with the click.
std::function<void()> SwitchTo(UIManager& manager, int index);
// A handler that shows or hides an object, with the click.
std::function<void()> ShowObject(Engine::SceneObject& object, bool show);

// A modal panel over its canvas: a dimmed backdrop that takes the pointer and a centred card
// with a heading and a message. Made hidden; returns the card, for its buttons.
struct Dialog {
    Engine::SceneObject* root = nullptr;
    Engine::SceneObject* card = nullptr;
    Engine::UI::Label* message = nullptr;
};
Dialog MakeDialog(InterfaceContext& context, const std::string& name, Engine::SceneObject& parent,
                  TextKey heading, TextKey message);
// The last row of a dialog that asks before it acts: the button that backs out on the left, the
// one that goes ahead on the right. Their clicks are the caller's (or the wiring table's).
struct ConfirmButtons {
    std::string cancelName;
    std::string confirmName;
    TextKey confirmCaption;
    ButtonKind confirmKind = ButtonKind::Danger;
    TextKey cancelCaption{"common.cancel"};
};
struct ConfirmDialog {
    Dialog dialog;
    Engine::UI::Button* cancel = nullptr;
    Engine::UI::Button* confirm = nullptr;
};
ConfirmDialog MakeConfirmDialog(InterfaceContext& context, const std::string& name,
                                Engine::SceneObject& parent, TextKey heading, TextKey message,
                                const ConfirmButtons& buttons);

// An inspection view inside a screen's body: the art panel and the details panel, side by side
// in landscape and one above the other in portrait.
struct InspectionPanels {
    Engine::SceneObject* art = nullptr;
    Engine::SceneObject* details = nullptr;
};
// `art` names the art panel, drawn white for a gradient to colour (or recoloured by the caller).
InspectionPanels MakeInspectionPanels(InterfaceContext& context, Engine::SceneObject& body,
                                      const std::string& art);
// An icon in a frame at the centre of an art panel: returns the frame and the icon.
struct FramedIcon {
    Engine::UI::RoundedRect* frame = nullptr;
    Engine::UI::Image* icon = nullptr;
};
FramedIcon MakeFramedIcon(InterfaceContext& context, Engine::SceneObject& art,
                          const std::string& frameName, const std::string& iconName);
// A caption over a value in a details panel, `from` below its top; returns the value label.
Engine::UI::Label& MakeDetail(InterfaceContext& context, Engine::SceneObject& details, float from,
                              TextKey caption, const std::string& valueName,
                              const std::string& value, float valueSize,
                              const Engine::Color& valueColor);

// The first object named `name` in the subtree of `root` (itself included), active or not.
Engine::SceneObject* FindIn(const Engine::SceneObject& root, const std::string& name);
// The buttons in the subtree of `root` (itself included), active or not, by their objects' names;
// the buttons of one name in the order of the tree, parents before children.
std::unordered_map<std::string, std::vector<Engine::UI::Button*>>
ButtonsByName(const Engine::SceneObject& root);

// The parts of the interface, each adding its screens in index order and returning what others
// refer to. They bind no button of another part: InterfaceWiring does, once all are built.
struct MainMenus {
    Engine::SceneObject* normalMainMenu = nullptr;
    Engine::SceneObject* noMobileMainMenu = nullptr;
};
MainMenus BuildMainMenus(InterfaceContext& context);
CaseUI& BuildCaseScreens(InterfaceContext& context);
InventoryUI& BuildInventoryScreens(InterfaceContext& context);
void BuildStoreScreen(InterfaceContext& context);
struct SettingsScreen {
    SettingsUI* settingsUI = nullptr;
    UIManager* settingsUIManager = nullptr;
    BetterDropdown* resolutionDropdown = nullptr;
    Engine::SceneObject* videoSettingsButton = nullptr;
    BetterDropdown* dailyLimitDropdown = nullptr;
    BetterDropdown* languageDropdown = nullptr;
};
SettingsScreen BuildSettingsScreen(InterfaceContext& context);
GameLogic& BuildOpeningScreens(InterfaceContext& context);
// Screen 11, after the opening's.
StatsUI& BuildStatsScreen(InterfaceContext& context);
// Screen 12, after the statistics': the drops of opening many at once.
BulkOpening& BuildBulkResultScreen(InterfaceContext& context);
// Screen 13, the trade-up contract, reached from the inventory.
TradeUpUI& BuildTradeUpScreen(InterfaceContext& context);
void BuildNavigationBar(InterfaceContext& context);
struct AppPanels {
    Engine::SceneObject* adsNotAvailable = nullptr;
    Engine::SceneObject* quitWarningUI = nullptr;
};
AppPanels BuildAppPanels(InterfaceContext& context);
// The app shell: its components and the link panels, drawn under the quit confirmation.
struct AppShell {
    ApplicationFunctions* applicationFunctions = nullptr;
    Open* links = nullptr;
    PanelOpen* socialLinks = nullptr;
    class open* about = nullptr;
};
AppShell BuildAppShell(InterfaceContext& context, Engine::SceneObject& quitWarningUI);
// The advertisement components; the notice is shown when no video is ready.
struct Advertisements {
    AdsHandler* adsHandler = nullptr;
    InterstitialAd* afterSelling = nullptr;
    videos* afterKeeping = nullptr;
    videoh* afterInventorySale = nullptr;
};
Advertisements BuildAdvertisements(InterfaceContext& context, Engine::SceneObject& adsNotAvailable);
// The notice of a failed save, over everything else: last.
void BuildSaveFailureNotice(InterfaceContext& context);
