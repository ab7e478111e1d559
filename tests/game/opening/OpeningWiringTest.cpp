#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/draw/WorldSprite.h"
#include "engine/physics2d/TriggerCollider.h"
#include "game/economy/CurrencyManager.h"
#include "game/opening/GameLogic.h"
#include "game/opening/ThisSkinGame.h"
#include "game/ui/CaseUI.h"
#include "tests/game/scene/SceneFixture.h"

namespace {

using Engine::SceneObject;

// The cheapest and the dearest paid case of the default catalog.
std::pair<int, int> PaidCases(const CaseList& cases) {
    int cheapest = -1;
    int dearest = -1;
    for (int i = 0; i < cases.Count(); ++i) {
        if (cases[i]->free) {
            continue;
        }
        const float cost = cases[i]->normalCurrencyOpenCost;
        if (cheapest < 0 || cost < cases[cheapest]->normalCurrencyOpenCost) {
            cheapest = i;
        }
        if (dearest < 0 || cost > cases[dearest]->normalCurrencyOpenCost) {
            dearest = i;
        }
    }
    return {cheapest, dearest};
}

bool RunToResult(BuiltScene& game) {
    for (int i = 0; i < 60 * 20 && game.Screen() != 10; ++i) {
        game.Frames(1);
    }
    return game.Screen() == 10;
}

// The scene's Open, Keep and Sell buttons run the opening: the wallet is charged, every card
// that reaches the selector ticks, the winning card is a pool copy whose parts are its own, and
// Keep and Sell change the count and the wallet and lead back to the case.
TEST(SceneOpening, TheOpenKeepAndSellButtonsRunTheOpening) {
    auto backend = std::make_shared<Engine::RecordingAudioBackend>();
    BuiltScene game(1280, 720, false, false,
                    [&](Engine::Platform& platform) { platform.audio = backend; });
    CaseUI& browser = *game.built.caseUI;
    GameLogic& opening = *game.built.gameLogic;
    float& wallet = game.built.currencyManager->normalCurrency;
    const CaseList& cases = game.built.caseManager->casesData;
    const int paid = PaidCases(cases).first;
    ASSERT_GE(paid, 0);
    const float cost = cases[paid]->normalCurrencyOpenCost;
    ASSERT_LE(2 * cost, wallet);
    browser.selectedCaseIndex = paid;
    browser.InspectCaseUI();
    game.Frames(1);

    for (const char* result : {"es_SaveButton", "SellSkin"}) {
        SCOPED_TRACE(result);
        const float before = wallet;
        backend->ClearPlays();
        ASSERT_TRUE(game.Click("ic_OpenButton"));
        EXPECT_EQ(game.Screen(), 9);
        EXPECT_EQ(wallet, before - cost);
        ASSERT_TRUE(RunToResult(game));
        // Cards 0 to 24 reach the selector; 25 to 29 stop short of it.
        int ticks = 0;
        for (const auto& play : backend->Plays()) {
            ticks += play.source == "GameScroll" ? 1 : 0;
        }
        EXPECT_EQ(ticks, 25);

        SceneObject& card = *opening.WinningCard();
        EXPECT_EQ(card.Parent(), game.built.skinsLayout);
        EXPECT_NE(card.GetComponent<Engine::Draw::WorldSprite>(), nullptr);
        EXPECT_NE(card.GetComponent<Engine::Physics2D::TriggerCollider>(), nullptr);
        const auto& face = *card.GetComponent<ThisSkinGame>();
        const Skin& won = *cases[paid]->skins[opening.EndingSkinIndex()];
        EXPECT_EQ(face.skinIcon->Object().Parent(), &card);
        EXPECT_EQ(face.skinRarity->Object().Parent(), &card);
        EXPECT_EQ(face.skinIcon->sprite, won.iconSprite);

        int& owned = game.built.caseManager->casesSaveData->at(static_cast<std::size_t>(paid))
                         ->skins->at(static_cast<std::size_t>(opening.EndingSkinIndex()))
                         ->amountOwned;
        const int ownedBefore = owned;
        const float charged = wallet;
        game.Frames(1);
        ASSERT_TRUE(game.Click(result));
        EXPECT_EQ(game.Screen(), 2);
        if (std::string(result) == "SellSkin") {
            EXPECT_EQ(owned, ownedBefore);
            EXPECT_EQ(wallet, charged + won.normalCurrencyWorth);
        } else {
            EXPECT_EQ(owned, ownedBefore + 1);
            EXPECT_EQ(wallet, charged);
        }
        game.Frames(1);
    }
}

// Open is disabled for a case the wallet cannot pay for, and pressing it does nothing.
TEST(SceneOpening, OpenDoesNothingForACaseTheWalletCannotPayFor) {
    BuiltScene game(1280, 720, false);
    CaseUI& browser = *game.built.caseUI;
    const int dearest = PaidCases(game.built.caseManager->casesData).second;
    ASSERT_GE(dearest, 0);
    ASSERT_GT(game.built.caseManager->casesData[dearest]->normalCurrencyOpenCost,
              game.built.currencyManager->normalCurrency);
    browser.selectedCaseIndex = dearest;
    browser.InspectCaseUI();
    game.Frames(1);
    EXPECT_FALSE(browser.ic_OpenButton->Interactable());
    const float wallet = game.built.currencyManager->normalCurrency;
    ASSERT_TRUE(game.Click("ic_OpenButton"));
    game.Frames(2);
    EXPECT_EQ(game.Screen(), 2);
    EXPECT_EQ(game.built.currencyManager->normalCurrency, wallet);
}

} // namespace
