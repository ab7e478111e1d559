#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/rules/TradeUpOdds.h"
#include "game/widgets/BetterDropdown.h"
#include "game/widgets/ObjectPooler.h"
#include "game/widgets/UIManager.h"

#include <vector>

// The trade-up screen: the player picks Economy::contractSize owned, unlocked copies of one
// rarity (any but the last), sees every skin the contract can give with its chance and the
// expected worth beside the worth given up, and signs it after a confirmation; the skin given
// is shown as a result. The lists are filled again after every change of the picks.
class TradeUpUI : public Engine::ComponentOf<TradeUpUI> {
public:
    Engine::WeakRef<ObjectPooler> objectPooler;
    Engine::WeakRef<UIManager> mainUIManager;
    // The skin list's container: every child is a ThisTradeUpSkinUI item.
    Engine::WeakRef<Engine::SceneObject> tu_SkinList;
    Engine::WeakRef<Engine::UI::ScrollView> tu_ScrollRect;
    Engine::WeakRef<Engine::UI::Label> tu_SkinListNotice;
    Engine::WeakRef<BetterDropdown> tu_RarityDropdown;
    Engine::WeakRef<Engine::UI::Label> tu_PickedText;
    Engine::WeakRef<Engine::UI::Button> tu_FillButton;
    Engine::WeakRef<Engine::UI::Button> tu_ClearButton;
    Engine::WeakRef<Engine::UI::Button> tu_SignButton;
    // The outcome rows' container: every child is a ThisContractOutcomeUI row.
    Engine::WeakRef<Engine::SceneObject> tu_OddsList;
    Engine::WeakRef<Engine::UI::Label> tu_OddsCaption;
    Engine::WeakRef<Engine::UI::Label> tu_GivenWorthText;
    Engine::WeakRef<Engine::UI::Label> tu_ExpectedWorthText;
    Engine::WeakRef<Engine::SceneObject> signContractWarningUI;
    Engine::WeakRef<Engine::UI::Label> signContractMessage;
    Engine::WeakRef<Engine::SceneObject> tu_ResultUI;
    Engine::WeakRef<Engine::UI::Label> tu_ResultNameText;
    Engine::WeakRef<Engine::UI::Label> tu_ResultRarityText;
    Engine::WeakRef<Engine::UI::Label> tu_ResultWorthText;
    Engine::WeakRef<Engine::UI::Image> tu_ResultRarityImage;
    Engine::WeakRef<Engine::UI::Image> tu_ResultIconImage;
    ENGINE_REFERENCES(objectPooler, mainUIManager, tu_SkinList, tu_ScrollRect, tu_SkinListNotice,
                      tu_RarityDropdown, tu_PickedText, tu_FillButton, tu_ClearButton,
                      tu_SignButton, tu_OddsList, tu_OddsCaption, tu_GivenWorthText,
                      tu_ExpectedWorthText, signContractWarningUI, signContractMessage, tu_ResultUI,
                      tu_ResultNameText, tu_ResultRarityText, tu_ResultWorthText,
                      tu_ResultRarityImage, tu_ResultIconImage)

    static Engine::WeakRef<TradeUpUI> instance;

    // Shows the screen with nothing picked, at the lowest rarity that has contractSize unlocked
    // copies (else the first).
    void LoadTradeUpUI();
    // The rarity drop-down's entries: the rarity's index. The picks start again.
    void ChooseRarity(int rarityIndex);
    // A skin list item: one more copy of the skin, or none of it when no more can be picked.
    void PickSkin(int caseIndex, int skinIndex);
    // Picks the cheapest unlocked copies of the rarity, up to contractSize.
    void Fill();
    void Clear();
    void ShowSignContractWarningUI();
    void HideSignContractWarningUI();
    // Signs the contract with the game's random source and shows the skin it gave.
    void SignContract();
    // Closes the result.
    void CloseTradeUpResult();

    int Rarity() const { return rarity; }
    const std::vector<ContractCopy>& Picked() const { return picked; }

protected:
    void OnCreate() override;

private:
    void Refresh();
    void FillSkinList();
    void FillOdds();
    // The unlocked copies owned of the skin.
    static int Available(int caseIndex, int skinIndex);
    int PickedOf(int caseIndex, int skinIndex) const;

    int rarity = 0;
    std::vector<ContractCopy> picked;
};
