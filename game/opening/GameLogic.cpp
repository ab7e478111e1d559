#include "game/opening/GameLogic.h"

#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/draw/WorldSprite.h"
#include "engine/platform/Platform.h"
#include "engine/text/NumberFormat.h"
#include "game/audio/AudioManager.h"
#include "game/data/RarityManager.h"
#include "game/economy/CaseManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/InventoryManager.h"
#include "game/opening/ThisSkinGame.h"
#include "game/preferences/PreferencesManager.h"
#include "game/save/SaveLoadManager.h"
#include "game/stats/StatsManager.h"
#include "game/ui/CaseUI.h"
#include "game/ui/ObjectPooler.h"
#include "game/ui/ScreenIndex.h"
#include "game/ui/UIManager.h"

#include <algorithm>

Engine::WeakRef<GameLogic> GameLogic::instance;

namespace {
const std::string cardKey = "Skin Game_Prefab";
// The reel has arrived when it is within 1e-5 of its end position (squared, in float).
constexpr float arrivalTolerance = 9.99999944e-11f;
} // namespace

void GameLogic::OnCreate() {
    Engine::ClaimInstanceSlot(instance, *this);
}

void GameLogic::Spin() {
    Engine::Scene& scene = GetScene();
    scene.StopTasks(Object());
    const CaseObject& opened = *CaseManager::instance->casesData[currentCaseIndex];
    // Nothing can be won from a case without skins, so it is not charged either.
    if (opened.skins.Count() == 0) {
        return;
    }
    if (!opened.free) {
        CurrencyManager::instance->normalCurrency -= opened.normalCurrencyOpenCost;
    }
    Engine::SceneObject& holder = *skinsLayout;
    holder.SetWorldPosition({0, 0, 0});
    for (std::size_t i = 0; i < holder.ChildCount(); ++i) {
        holder.Child(i).SetActive(false);
    }
    draw.Prepare(opened, *RarityManager::instance);
    const RarityManager& rarities = *RarityManager::instance;
    for (int c = 0; c < cardCount; ++c) {
        Engine::SceneObject* card = objectPooler->GetPooledObject(cardKey);
        card->SetWorldPosition({static_cast<float>(c) * cardSpacing, 0, 0});
        const int k = GetSkin();
        const Skin& skin = *opened.skins[k];
        auto& shown = *card->GetComponent<ThisSkinGame>();
        shown.skinRarity->color = rarities.GetRarityColor(skin.rarityIndex);
        shown.skinIcon->sprite = skin.iconSprite;
        if (c == winningCard) {
            endingSkinIndex = k;
            es_GameObject = card;
            const Engine::UI::Rect bounds =
                card->GetComponent<Engine::UI::WorldSprite>()->WorldBounds();
            const float stop = scene.RandomSource().Range(-bounds.x, -bounds.XMax());
            skinsHolderEndPosition = {stop, 0, 0};
        }
    }
    skipToEnd = false;
    if (PreferencesManager::QuickOpen()) {
        // The same draws, without the reel: the holder stands where the reel would have stopped.
        holder.SetWorldPosition(skinsHolderEndPosition);
        EndGame();
        return;
    }
    mainUIManager->ChangeUI(Screen::reel);
    scene.StartTask(Object(), AnimatePosition());
}

void GameLogic::SkipReel() {
    skipToEnd = true;
}

int GameLogic::GetSkin() {
    return draw.Draw(GetScene().RandomSource());
}

Engine::Task GameLogic::AnimatePosition() {
    float elapsed = 0;
    Engine::SceneObject& holder = *skinsLayout;
    while ((holder.WorldPosition() - skinsHolderEndPosition).SquaredLength() >= arrivalTolerance) {
        if (skipToEnd) {
            holder.SetWorldPosition(skinsHolderEndPosition);
            break;
        }
        elapsed += GetScene().Time().DeltaTime();
        const float progress =
            std::clamp(animationCurve.Evaluate(elapsed / transitionDuration), 0.0f, 1.0f);
        holder.SetWorldPosition(skinsHolderEndPosition * progress);
        co_await Engine::NextFrame();
    }
    co_await Engine::WaitSeconds(timeToWaitAtEnd);
    EndGame();
}

void GameLogic::EndGame() {
    const Skin& won = *CaseManager::instance->casesData[currentCaseIndex]->skins[endingSkinIndex];
    const RarityManager& rarities = *RarityManager::instance;
    AudioManager::instance->PlaySound(rarities.GetRairtySoundName(won.rarityIndex));
    GetScene().StopTasks(Object());
    es_NameText->SetText("You got a <i>" + won.skinName + "</i>");
    es_RarityText->SetText(rarities.GetRarityName(won.rarityIndex));
    es_WorthText->SetText(
        "$" + Engine::Text::FormatFixed(won.normalCurrencyWorth, 2, GetPlatform().culture));
    es_RarityImage->SetColor(rarities.GetRarityColor(won.rarityIndex));
    es_IconImage->SetSprite(won.iconSprite);
    es_SaveButton->SetInteractable(InventoryManager::CountSkins() <
                                   InventoryManager::instance->inventoryMaxSize);
    mainUIManager->ChangeUI(Screen::result, false);
}

void GameLogic::OpenCase(int caseIndex) {
    instance->currentCaseIndex = caseIndex;
    instance->Spin();
}

void GameLogic::SellSkin() {
    const Skin& won = *CaseManager::instance->casesData[currentCaseIndex]->skins[endingSkinIndex];
    CurrencyManager::instance->normalCurrency += won.normalCurrencyWorth;
    SaveLoadManager::instance->Save();
    RecordStatistics(true);
    CaseUI::instance->InspectCaseUI();
}

void GameLogic::SaveSkin() {
    const auto& record =
        (*CaseManager::instance->casesSaveData).at(static_cast<std::size_t>(currentCaseIndex));
    record->skins->at(static_cast<std::size_t>(endingSkinIndex))->amountOwned += 1;
    SaveLoadManager::instance->Save();
    RecordStatistics(false);
    CaseUI::instance->InspectCaseUI();
}

void GameLogic::RecordStatistics(bool sold) const {
    if (StatsManager* stats = StatsManager::instance.Get()) {
        stats->RecordOpening(currentCaseIndex, endingSkinIndex, sold);
    }
}
