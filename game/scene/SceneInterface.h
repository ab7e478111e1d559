#pragma once

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/data/AuthoredContent.h"
#include "game/scene/SceneBuilder.h"
#include "game/ui/PoolItem.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CurrencyUI;
struct GameManagers;
class ObjectPooler;
class SettingsUI;
class UIManager;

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
    // The settings screen's controller, for the buttons made after it that open the settings.
    SettingsUI* settingsUI = nullptr;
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
    // The title label's object name and its text.
    std::string titleName = "Title";
    std::string title;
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
};
Dialog MakeDialog(InterfaceContext& context, const std::string& name, Engine::SceneObject& parent,
                  const std::string& heading, const std::string& message);
// The two buttons of a dialog's last row: left and right halves.
Box DialogButton(int column);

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
    RoundedPanel* frame = nullptr;
    Engine::UI::Image* icon = nullptr;
};
FramedIcon MakeFramedIcon(InterfaceContext& context, Engine::SceneObject& art,
                          const std::string& frameName, const std::string& iconName);
// A caption over a value in a details panel, `from` below its top; returns the value label.
Engine::UI::Label& MakeDetail(InterfaceContext& context, Engine::SceneObject& details, float from,
                              const std::string& caption, const std::string& valueName,
                              const std::string& value, float valueSize,
                              const Engine::Color& valueColor);

// The first object named `name` in the subtree of `root` (itself included), active or not.
Engine::SceneObject* FindIn(const Engine::SceneObject& root, const std::string& name);
// The buttons of every object named `name` in the subtree of `root`, active or not.
std::vector<Engine::UI::Button*> ButtonsNamed(const Engine::SceneObject& root,
                                              const std::string& name);
// Binds every button named after an operation to that operation, in place of what it ran.
template <class T>
void BindButtons(const Engine::SceneObject& root, const std::string& name, T& target,
                 void (T::*operation)()) {
    for (Engine::UI::Button* button : ButtonsNamed(root, name)) {
        button->onClick.Clear();
        button->onClick.Bind(target, operation);
    }
}

// The parts of the interface, each adding its screens in index order.
void BuildMainMenus(InterfaceContext& context);
void BuildCaseScreens(InterfaceContext& context);
void BuildInventoryScreens(InterfaceContext& context);
void BuildStoreScreen(InterfaceContext& context);
void BuildSettingsScreen(InterfaceContext& context);
void BuildOpeningScreens(InterfaceContext& context);
// Screen 11, after the opening's.
void BuildStatsScreen(InterfaceContext& context);
void BuildNavigationBar(InterfaceContext& context);
void BuildAppPanels(InterfaceContext& context);
// The app shell: its components, the link panels, and the bindings of the main menus' links and
// quit tile and of the quit confirmation. After every other part.
void BuildAppShell(InterfaceContext& context);
// The advertisement components and the controls that show advertisements; after the panels.
void BuildAdvertisements(InterfaceContext& context);
