/*
 * Holds the table that ties button names to controller operations, and the code that checks and
 * applies it. InterfaceWiring turns a filled Controllers record into rows; ApplyWiring looks up
 * the buttons of each row under a root, gathers every problem it finds and binds only if there are
 * none. The two share nothing but the table, so the screens have to be built and the record filled
 * before the first is called. Button names are the link to the screen builders: renaming a button
 * there without its row here makes the check fail.
 */
#include "game/scene/InterfaceWiring.h"

#include "game/opening/BulkOpening.h"
#include "game/opening/GameLogic.h"
#include "game/scene/SceneInterface.h"
#include "game/services/ADManager.h"
#include "game/services/AdsHandler.h"
#include "game/services/InterstitialAd.h"
#include "game/services/videoh.h"
#include "game/services/videos.h"
#include "game/shell/ApplicationFunctions.h"
#include "game/shell/Open.h"
#include "game/shell/PanelOpen.h"
#include "game/ui/CaseUI.h"
#include "game/ui/InventoryUI.h"
#include "game/ui/SettingsUI.h"
#include "game/ui/StatsUI.h"
#include "game/ui/TradeUpUI.h"
#include "game/widgets/BetterDropdown.h"

#include <algorithm>

// Each row captures its controller's pointer as it stands now, so a field of `c` that is filled
// later has no effect on the table. The second argument is only the name used in failure messages
// and is not looked up. Bind deduces the class from both the pointer and the operation, so the two
// have to name exactly the same class, and an operation inherited from a base does not compile.
std::vector<Wire> InterfaceWiring(const Controllers& c) {
    // Row order counts where a button has two rows. `resolutionDropdown` first lets SettingsUI
    // rebuild the list and then toggles it; swapped, the list would open before it was rebuilt. In
    // the same way `SellSkin`, `es_SaveButton` and `is_SellButton` finish the sale or the keeping
    // before their advertisement row runs.
    return {
        // The case browser: the main menus' and the navigation's Cases, the back buttons.
        Bind("LoadCasesUI", "CaseUI", c.caseUI, &CaseUI::LoadCasesUI),
        Bind("InspectCaseUI", "CaseUI", c.caseUI, &CaseUI::InspectCaseUI),
        Bind("LoadPreviewSkinsUI", "CaseUI", c.caseUI, &CaseUI::LoadPreviewSkinsUI),
        Bind("ic_OpenButton", "CaseUI", c.caseUI, &CaseUI::Spin),
        Bind("ic_Open10Button", "CaseUI", c.caseUI, &CaseUI::OpenTen),
        Bind("ic_Open5Button", "CaseUI", c.caseUI, &CaseUI::OpenFive),
        // Opening many: a tap skips the reveal; either button applies every choice at once.
        Bind("br_SkipReveal", "BulkOpening", c.bulkOpening, &BulkOpening::SkipReveal),
        Bind("br_SellAllButton", "BulkOpening", c.bulkOpening, &BulkOpening::SellAll),
        Bind("br_DoneButton", "BulkOpening", c.bulkOpening, &BulkOpening::Done),
        // A tap on the moving reel skips to its end.
        Bind("ReelScreen", "GameLogic", c.gameLogic, &GameLogic::SkipReel),
        // The result: sell or keep, and the interstitial that may follow as the player leaves it.
        Bind("SellSkin", "GameLogic", c.gameLogic, &GameLogic::SellSkin),
        Bind("SellSkin", "InterstitialAd", c.afterSelling, &InterstitialAd::ShowAdClick),
        Bind("es_SaveButton", "GameLogic", c.gameLogic, &GameLogic::SaveSkin),
        Bind("es_SaveButton", "videos", c.afterKeeping, &videos::ShowAdClick),
        // The inventory and its sell control.
        Bind("LoadInventoryUI", "InventoryUI", c.inventoryUI, &InventoryUI::LoadInventoryUI),
        Bind("is_DecreaseSellAmountButton", "InventoryUI", c.inventoryUI,
             &InventoryUI::DecreaseSellAmount),
        Bind("is_IncreaseSellAmountButton", "InventoryUI", c.inventoryUI,
             &InventoryUI::IncreaseSellAmount),
        Bind("is_SellButton", "InventoryUI", c.inventoryUI, &InventoryUI::SellSkins),
        Bind("is_SellButton", "videoh", c.afterInventorySale, &videoh::ShowAdClick),
        // The inventory's tools: the filter, selling every duplicate after a confirmation.
        Bind("inv_FilterDropdown", "BetterDropdown", c.filterDropdown,
             &BetterDropdown::ToggleDropDown),
        Bind("inv_SellDuplicatesButton", "InventoryUI", c.inventoryUI,
             &InventoryUI::ShowSellDuplicatesWarningUI),
        Bind("HideSellDuplicatesWarningUI", "InventoryUI", c.inventoryUI,
             &InventoryUI::HideSellDuplicatesWarningUI),
        Bind("inv_ConfirmButton", "InventoryUI", c.inventoryUI, &InventoryUI::SellDuplicates),
        // The trade-up contract: picking, the confirmation, the result.
        Bind("inv_TradeUpButton", "TradeUpUI", c.tradeUpUI, &TradeUpUI::LoadTradeUpUI),
        Bind("tu_RarityDropdown", "BetterDropdown", c.rarityDropdown,
             &BetterDropdown::ToggleDropDown),
        Bind("tu_FillButton", "TradeUpUI", c.tradeUpUI, &TradeUpUI::Fill),
        Bind("tu_ClearButton", "TradeUpUI", c.tradeUpUI, &TradeUpUI::Clear),
        Bind("tu_SignButton", "TradeUpUI", c.tradeUpUI, &TradeUpUI::ShowSignContractWarningUI),
        Bind("HideSignContractWarningUI", "TradeUpUI", c.tradeUpUI,
             &TradeUpUI::HideSignContractWarningUI),
        Bind("tu_ConfirmButton", "TradeUpUI", c.tradeUpUI, &TradeUpUI::SignContract),
        Bind("tu_DoneButton", "TradeUpUI", c.tradeUpUI, &TradeUpUI::CloseTradeUpResult),
        // The store.
        Bind("ShowRewardedAds", "AdsHandler", c.adsHandler, &AdsHandler::ShowRewardedAds),
        Bind("removedAdvertisementsButton", "ADManager", c.adManager,
             &ADManager::RemoveAdvertisements),
        // The settings: the menus' and the navigation's Settings open the first tab.
        Bind("LoadAudioSettingsUI", "SettingsUI", c.settingsUI, &SettingsUI::LoadAudioSettingsUI),
        Bind("videoSettingsButton", "SettingsUI", c.settingsUI, &SettingsUI::LoadVideoSettingsUI),
        Bind("LoadOtherSettingsUI", "SettingsUI", c.settingsUI, &SettingsUI::LoadOtherSettingsUI),
        // Rebuilt just before it opens; left alone when it is about to close.
        Bind("resolutionDropdown", "SettingsUI", c.settingsUI, &SettingsUI::ResolutionDropdown),
        Bind("resolutionDropdown", "BetterDropdown", c.resolutionDropdown,
             &BetterDropdown::ToggleDropDown),
        Bind("dailyLimitDropdown", "BetterDropdown", c.dailyLimitDropdown,
             &BetterDropdown::ToggleDropDown),
        Bind("languageDropdown", "BetterDropdown", c.languageDropdown,
             &BetterDropdown::ToggleDropDown),
        Bind("ShowResetInventoryWarningUI", "SettingsUI", c.settingsUI,
             &SettingsUI::ShowResetInventoryWarningUI),
        Bind("HideResetInventoryWarningUI", "SettingsUI", c.settingsUI,
             &SettingsUI::HideResetInventoryWarningUI),
        Bind("ResetInventory", "SettingsUI", c.settingsUI, &SettingsUI::ResetInventory),
        // The statistics: resetting them, after a confirmation.
        Bind("ShowResetStatsWarningUI", "StatsUI", c.statsUI, &StatsUI::ShowResetStatsWarningUI),
        Bind("HideResetStatsWarningUI", "StatsUI", c.statsUI, &StatsUI::HideResetStatsWarningUI),
        Bind("ResetStatistics", "StatsUI", c.statsUI, &StatsUI::ResetStatistics),
        // The app shell: quitting, rating, the maker's other games and the two link panels.
        Bind("ShowQuitWarningUI", "ApplicationFunctions", c.applicationFunctions,
             &ApplicationFunctions::ShowQuitWarningUI),
        Bind("HideQuitWarningUI", "ApplicationFunctions", c.applicationFunctions,
             &ApplicationFunctions::HideQuitWarningUI),
        Bind("Quit", "ApplicationFunctions", c.applicationFunctions, &ApplicationFunctions::Quit),
        Bind("RateUrl", "ApplicationFunctions", c.applicationFunctions,
             &ApplicationFunctions::RateUrl),
        Bind("moregames", "Links", c.links, &Open::moregames),
        Bind("OpenPanel", "socialLinksUI", c.socialLinks, &PanelOpen::OpenPanel),
        Bind("OpenPane", "aboutUI", c.about, &open::OpenPane),
    };
}

// Works in three passes: find the buttons and controllers, check the controllers' references, then
// bind. Problems are added to one string instead of being thrown at once, so a single error lists
// them all.
void ApplyWiring(const Engine::SceneObject& root, const std::vector<Wire>& table) {
    std::string missing;
    const auto named = ButtonsByName(root);
    // Runs parallel to `table`: `buttons[i]` holds the buttons of `table[i]`. A row without a
    // match still adds an empty list, because skipping it would shift every later row onto the
    // wrong buttons.
    std::vector<std::vector<Engine::UI::Button*>> buttons;
    for (const Wire& wire : table) {
        const auto found = named.find(wire.button);
        buttons.push_back(found != named.end() ? found->second
                                               : std::vector<Engine::UI::Button*>{});
        // A row reports at most one of these two problems, the missing controller first. If its
        // button is missing too, that shows only once the controller exists.
        if (wire.component == nullptr) {
            missing +=
                "\n  button " + wire.button + ": the controller " + wire.target + " does not exist";
        } else if (buttons.back().empty()) {
            missing += "\n  button " + wire.button + " (for " + wire.target + ") does not exist";
        }
    }
    // The controllers must have every reference the builders were to give them.
    std::vector<const Engine::Component*> checked;
    // A controller usually has several rows but is checked once: CaseUI appears in six, and
    // without this list each of its empty references would be reported six times. Null controllers
    // are skipped, as the first loop has already reported them and they cannot be asked for
    // references.
    for (const Wire& wire : table) {
        if (wire.component == nullptr ||
            std::find(checked.begin(), checked.end(), wire.component) != checked.end()) {
            continue;
        }
        checked.push_back(wire.component);
        for (const Engine::DeclaredReference& reference : wire.component->ListReferences()) {
            // An entry counts as a failure only if it is marked as a field, is not optional and
            // has no target. The message uses the target name of the first row that names this
            // controller.
            if (reference.field && !reference.optional && reference.target == nullptr) {
                missing += "\n  controller " + wire.target + ": " + reference.name + " is not set";
            }
        }
    }
    // Everything above only reads the scene, so throwing here leaves every button as it was.
    if (!missing.empty()) {
        throw WiringError("the interface's wiring does not resolve:" + missing);
    }
    // Going row by row keeps the table's order on a button with several rows: `es_SaveButton` gets
    // SaveSkin first and ShowAdClick second. Buttons that share a name, such as several that open
    // the cases, each get the operation.
    for (std::size_t i = 0; i < table.size(); ++i) {
        for (Engine::UI::Button* button : buttons[i]) {
            table[i].bind(*button);
        }
    }
}
