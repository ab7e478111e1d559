#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

class ADManager;
class AdsHandler;
class ApplicationFunctions;
class BetterDropdown;
class BulkOpening;
class CaseUI;
class GameLogic;
class InterstitialAd;
class InventoryUI;
class Open;
class PanelOpen;
class SettingsUI;
class StatsUI;
class TradeUpUI;
class open;
class videoh;
class videos;

// The controllers the interface's buttons run, as the builders return them.
struct Controllers {
    CaseUI* caseUI = nullptr;
    InventoryUI* inventoryUI = nullptr;
    GameLogic* gameLogic = nullptr;
    SettingsUI* settingsUI = nullptr;
    StatsUI* statsUI = nullptr;
    BulkOpening* bulkOpening = nullptr;
    TradeUpUI* tradeUpUI = nullptr;
    BetterDropdown* resolutionDropdown = nullptr;
    BetterDropdown* dailyLimitDropdown = nullptr;
    BetterDropdown* languageDropdown = nullptr;
    BetterDropdown* filterDropdown = nullptr;
    BetterDropdown* rarityDropdown = nullptr;
    ADManager* adManager = nullptr;
    ApplicationFunctions* applicationFunctions = nullptr;
    Open* links = nullptr;
    PanelOpen* socialLinks = nullptr;
    class open* about = nullptr;
    AdsHandler* adsHandler = nullptr;
    InterstitialAd* afterSelling = nullptr;
    videos* afterKeeping = nullptr;
    videoh* afterInventorySale = nullptr;
};

// One row of the wiring: every button of that name runs the operation of that controller.
struct Wire {
    std::string button;
    // The controller's name, for failures.
    std::string target;
    const Engine::Component* component = nullptr;
    std::function<void(Engine::UI::Button&)> bind;
};

template <class T>
Wire Bind(std::string button, std::string target, T* component, void (T::*operation)()) {
    return {std::move(button), std::move(target), component,
            [component, operation](Engine::UI::Button& each) {
                each.onClick.Bind(*component, operation);
            }};
}

// Thrown when a row of the wiring names a button or a controller the scene does not have.
class WiringError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The interface's wiring: which button runs what. A button with several rows runs them in the
// table's order.
std::vector<Wire> InterfaceWiring(const Controllers& controllers);

// Binds, row by row, every button of the row's name under `root` (active or not). Checks the
// whole table first: throws WiringError naming the button and the controller of every row whose
// controller is missing or that finds no button, and each declared reference of a controller
// that is empty (but those marked optional), and binds nothing then.
void ApplyWiring(const Engine::SceneObject& root, const std::vector<Wire>& table);
