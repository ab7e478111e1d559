/*
 * Runs one opening of a case from the charge to the sell or keep choice. Spin draws every card and
 * the stop before anything moves, and stores the winner's index and the holder's end position.
 * AnimatePosition only plays out that decided result, and EndGame fills the result screen from the
 * stored index. SellSkin and SaveSkin settle the same index, so the case index and the ending skin
 * index must not change between the draw and the choice. PrepareOpening can run beforehand to
 * spread the work on glyphs and cards over several frames.
 */
#include "game/opening/GameLogic.h"

#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/draw/RichText.h"
#include "engine/draw/WorldSprite.h"
#include "engine/platform/Platform.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/TranslatedText.h"
#include "game/audio/AudioManager.h"
#include "game/data/RarityManager.h"
#include "game/economy/CaseManager.h"
#include "game/economy/Economy.h"
#include "game/economy/InventoryManager.h"
#include "game/opening/OpeningDraw.h"
#include "game/opening/ThisSkinGame.h"
#include "game/preferences/PreferencesManager.h"
#include "game/rules/Money.h"
#include "game/ui/CaseUI.h"
#include "game/ui/ScreenIndex.h"
#include "game/widgets/ObjectPooler.h"
#include "game/widgets/UIManager.h"

#include <algorithm>
#include <array>

Engine::WeakRef<GameLogic> GameLogic::instance;

namespace {
// PrepareReel fills the pool under the same key that Spin takes its cards from, so the two have to
// agree.
const std::string cardKey = "Skin Game_Prefab";
// The reel has arrived when it is within 1e-5 of its end position (squared, in float).
constexpr float arrivalTolerance = 9.99999944e-11f;
} // namespace

void GameLogic::OnCreate() {
    Engine::ClaimInstanceSlot(instance, *this);
}

void GameLogic::Spin() {
    Engine::Scene& scene = GetScene();
    // Ends a preparation or an earlier reel still running on this object; an old AnimatePosition
    // would otherwise move the holder and call EndGame during the new opening.
    scene.StopTasks(Object());
    const CaseObject& opened = *CaseManager::instance->casesData[currentCaseIndex];
    // Nothing can be won from a case without skins, so it is not charged either.
    if (opened.skins.Count() == 0) {
        return;
    }
    Economy::ChargeOpenings(currentCaseIndex, 1);
    Engine::SceneObject& holder = *skinsLayout;
    // The cards are the holder's children but are placed in world space, so the holder goes back
    // to the origin first. The winner's bounds below are then measured as the reel stands before
    // it moves.
    holder.SetWorldPosition({0, 0, 0});
    for (std::size_t i = 0; i < holder.ChildCount(); ++i) {
        holder.Child(i).SetActive(false);
    }
    draw.Prepare(opened, *RarityManager::instance);
    std::array<Engine::SceneObject*, cardCount> cards{};
    for (int c = 0; c < cardCount; ++c) {
        Engine::SceneObject* card = objectPooler->GetPooledObject(cardKey);
        // Card c stands at c × 2.75, so the winning card 24 is at x = 66 and the last card, 29, at
        // 79.75.
        card->SetWorldPosition({static_cast<float>(c) * cardSpacing, 0, 0});
        cards[static_cast<std::size_t>(c)] = card;
    }
    Engine::SceneObject* winner = cards[winningCard];
    const Engine::Draw::Rect bounds =
        winner->GetComponent<Engine::Draw::WorldSprite>()->WorldBounds();
    // Moving the holder by -x brings the point x of the reel to the origin, so the stop lies
    // between the negated left and right edges of the winning card. If the card spans 64.75 to
    // 67.25, the stop is drawn from -64.75 to -67.25, and the origin ends up somewhere on that
    // card.
    const OpeningDraws draws = DrawOpening(draw, scene.RandomSource(), -bounds.x, -bounds.XMax());
    const RarityManager& rarities = *RarityManager::instance;
    for (int c = 0; c < cardCount; ++c) {
        const Skin& skin = *opened.skins[draws.cards[static_cast<std::size_t>(c)]];
        auto& shown = *cards[static_cast<std::size_t>(c)]->GetComponent<ThisSkinGame>();
        shown.ShowRarity(skin.rarityIndex, rarities.GetRarityColor(skin.rarityIndex));
        shown.skinIcon->sprite = skin.iconSprite;
    }
    // Stored before the quick open branch, because EndGame reads the index on both paths.
    endingSkinIndex = draws.Winner();
    es_GameObject = winner;
    skinsHolderEndPosition = {draws.stop, 0, 0};
    // Cleared for each opening, or a tap on the last reel would cut this one short.
    skipToEnd = false;
    if (PreferencesManager::QuickOpen() || PreferencesManager::ReduceMotion()) {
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

// Slides the holder from the origin to the end position, then waits and shows the result. Without
// a tap the loop ends only when the holder is practically at its end, so the curve has to reach 1.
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
        // The slide starts at the origin, so the end position times the progress is the whole
        // path: with an end of x = -66, a progress of 0.5 puts the holder at -33.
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
    // On the reel's path the task being stopped is the one that called EndGame, so AnimatePosition
    // should have no step after that call.
    GetScene().StopTasks(Object());
    // The label reads rich text, so the name is escaped to keep any markup characters in it from
    // being taken as tags.
    es_NameText->SetText(GetPlatform().texts.Format(
        "result.you_got", {{"skin", Engine::Draw::EscapeRichText(won.skinName)}}));
    es_RarityText->SetText(
        Engine::Draw::EscapeRichText(rarities.GetShownRarityName(won.rarityIndex)));
    es_WorthText->SetText(Money::Dollars(won.normalCurrencyWorth, GetPlatform().culture));
    es_RarityImage->SetColor(rarities.GetRarityColor(won.rarityIndex));
    es_IconImage->SetSprite(won.iconSprite);
    // Keeping needs a free place: with a maximum of 100, the button works at 99 skins and is off
    // at 100.
    es_SaveButton->SetInteractable(InventoryManager::CountSkins() <
                                   InventoryManager::instance->inventoryMaxSize);
    mainUIManager->ChangeUI(Screen::result, false);
    // The announcer is not a rich text label, so it gets the names unescaped.
    GetPlatform().announcer->Announce(GetPlatform().texts.Format(
        "result.announcement",
        {{"skin", won.skinName},
         {"rarity", rarities.GetShownRarityName(won.rarityIndex)},
         {"worth", Money::Cents(won.normalCurrencyWorth, GetPlatform().culture)}}));
}

// The index is set first because Spin takes its case from it. An instance must be registered, as
// this does not check for one.
void GameLogic::OpenCase(int caseIndex) {
    instance->currentCaseIndex = caseIndex;
    instance->Spin();
}

void GameLogic::PrepareOpening(int caseIndex) {
    GameLogic* opening = instance.Get();
    // The case index serves only this check: the glyphs and cards prepared are the same whichever
    // case is opened.
    if (opening != nullptr && CaseManager::instance->casesData[caseIndex]->skins.Count() > 0) {
        opening->GetScene().StartTask(opening->Object(), opening->PrepareReel());
    }
}

Engine::Task GameLogic::PrepareReel() {
    // After the frame of the tap that showed the case: a text a frame (in the language shown),
    // then a few cards a frame. The glyphs go into the atlas's free space, so nothing is drawn
    // again for them.
    std::vector<Engine::WeakRef<Engine::UI::Label>> texts;
    if (const Engine::SceneObject* screen = reelScreen.Get()) {
        Engine::UI::CollectLabels(*screen, texts);
    }
    for (const auto& text : texts) {
        co_await Engine::NextFrame();
        // Looked up again after the wait, since the label may have been destroyed in the meantime.
        // The translation is applied before the glyphs are prepared, so that they are those of the
        // text to be shown.
        if (Engine::UI::Label* label = text.Get()) {
            if (auto* translated = label->Object().GetComponent<Engine::UI::TranslatedText>()) {
                translated->Apply();
            }
            label->PrepareGlyphs();
        }
    }
    // The atlas with the new glyphs goes up now too (once: it is the same for them all), not in
    // the reel's first frame.
    for (const auto& text : texts) {
        const Engine::UI::Label* label = text.Get();
        if (label != nullptr && label->MainTexture() != nullptr) {
            GetScene().System<Engine::UI::InterfaceSystem>().Prepare(*label->MainTexture());
        }
    }
    ObjectPooler& pool = *objectPooler;
    // The count is read from the pool each time, so a repeated preparation makes only the cards
    // still lacking. From none, 30 cards at 3 a frame take 10 frames; from 28, one frame makes the
    // last 2.
    while (pool.SpawnedCount(cardKey) < cardCount) {
        co_await Engine::NextFrame();
        for (int i = 0; i < cardsMadePerFrame && pool.SpawnedCount(cardKey) < cardCount; ++i) {
            Engine::SceneObject* card = pool.SpawnNewPoolObject(cardKey);
            // Without a card the count would not rise and the outer loop would try again every
            // frame, so the preparation ends here.
            if (card == nullptr) {
                co_return;
            }
            card->SetActive(false);
        }
    }
}

// Settles the stored drop as sold; SaveSkin passes the same drop with false to keep it. Both then
// go back to the case's inspection.
void GameLogic::SellSkin() {
    Economy::SettleDrop({currentCaseIndex, endingSkinIndex, true});
    CaseUI::instance->InspectCaseUI();
}

void GameLogic::SaveSkin() {
    Economy::SettleDrop({currentCaseIndex, endingSkinIndex, false});
    CaseUI::instance->InspectCaseUI();
}
