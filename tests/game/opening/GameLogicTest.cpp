#include "game/opening/GameLogic.h"

#include "engine/core/Random.h"
#include "tests/game/OpeningScene.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <vector>

namespace {

using Engine::SceneObject;

const Engine::Color grey{0.6f, 0.6f, 0.6f, 1};
const Engine::Color blue{0.2f, 0.4f, 1, 1};
const Engine::Color purple{0.6f, 0.2f, 0.9f, 1};
const Engine::Color gold{1, 0.8f, 0.1f, 1};

// Four rarities of weights 1 to 4, each with its own colour and sound.
void FourRarities(OpeningScene& game) {
    game.rarities->raritys.Add(MakeRarity("Common", 1, grey, "WinCommon"));
    game.rarities->raritys.Add(MakeRarity("Rare", 2, blue, "WinRare"));
    game.rarities->raritys.Add(MakeRarity("Epic", 3, purple, "WinEpic"));
    game.rarities->raritys.Add(MakeRarity("Relic", 4, gold, "WinRelic"));
}

// A scene with the four rarities and one case of one skin: every opening wins that skin.
struct SingleSkin {
    explicit SingleSkin(float worth, float cost = 0, bool free = true) {
        FourRarities(game);
        skin = MakeSkin("Dragon | Lore", worth, 3);
        game.cases->casesData.Add(MakeCase("Crate", {skin}, cost, free));
        game.Start();
        game.browser->selectedCaseIndex = 0;
    }
    // Inspects the case, presses Open and runs the reel to the result.
    ::testing::AssertionResult OpenToResult() {
        game.browser->InspectCaseUI();
        game.browser->Spin();
        if (!game.RunToResult()) {
            return ::testing::AssertionFailure() << "no result, screen " << game.main->selectedMenu;
        }
        return ::testing::AssertionSuccess();
    }

    OpeningScene game;
    std::shared_ptr<Skin> skin;
};

// The active cards under the holder by their place on the reel (local x / 2.75).
std::map<int, SceneObject*> CardsByPlace(const SceneObject& holder) {
    std::map<int, SceneObject*> cards;
    for (std::size_t i = 0; i < holder.ChildCount(); ++i) {
        SceneObject& card = holder.Child(i);
        if (card.ActiveSelf()) {
            cards[static_cast<int>(std::lround(card.LocalPosition().x / GameLogic::cardSpacing))] =
                &card;
        }
    }
    return cards;
}

TEST(GameLogicOpening, TheCostIsChargedUnlessTheCaseIsFreeAndTheChargeIsNotSavedByItself) {
    struct Row {
        bool free;
        float cost;
        float wallet;
        float after;
    };
    const Row rows[] = {{true, 500, 7, 7}, {false, 100, 100, 0}, {false, 0.5f, 100, 99.5f}};
    for (const Row& row : rows) {
        SCOPED_TRACE("free " + std::to_string(row.free) + ", cost " + std::to_string(row.cost));
        SingleSkin opened(30, row.cost, row.free);
        OpeningScene& game = opened.game;
        game.currency->normalCurrency = row.wallet;
        game.browser->InspectCaseUI();
        game.browser->Spin();
        EXPECT_EQ(game.opening->currentCaseIndex, 0);
        EXPECT_EQ(game.main->selectedMenu, 9);
        EXPECT_EQ(game.currency->normalCurrency, row.after);
        ASSERT_TRUE(game.RunToResult());
        // The file still holds the wallet of the start-up save until the sale writes it.
        EXPECT_EQ(game.SavedFile().currencyManagerSaveData.normalCurrency, 500);
        game.opening->SellSkin();
        EXPECT_EQ(game.currency->normalCurrency, row.after + 30);
        EXPECT_EQ(game.SavedFile().currencyManagerSaveData.normalCurrency, row.after + 30);
    }
}

// A case without skins cannot be opened: Open is disabled, and Spin charges nothing and stays.
TEST(GameLogicOpening, ACaseWithoutSkinsIsNeitherChargedNorSpun) {
    OpeningScene game;
    FourRarities(game);
    game.cases->casesData.Add(MakeCase("Empty", {}, 50));
    game.cases->casesData.Add(MakeCase("Hollow", {}, 500, true));
    game.Start();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(game.cases->casesData[i]->caseName);
        game.browser->selectedCaseIndex = i;
        game.browser->InspectCaseUI();
        EXPECT_FALSE(game.browser->ic_OpenButton->Interactable());
        game.backend->ClearPlays();
        game.browser->Spin();
        EXPECT_EQ(game.currency->normalCurrency, 500);
        EXPECT_EQ(game.main->selectedMenu, 2);
        EXPECT_EQ(game.scene.Tasks().RunningCount(game.opening->Object()), 0u);
        EXPECT_EQ(game.holder->ChildCount(), 0u);
        EXPECT_TRUE(game.Sounds(true).empty());
    }
}

// The engine's random source is drawn 31 times per opening: cards 0 to 24, the stop position,
// cards 25 to 29. The draws are replayed here from a copy of the generator, on the first opening
// and on a second one that starts with the holder at the end of the first.
TEST(GameLogicReel, TheThirtyOneDrawsFillTheCardsAndTheStopInOrder) {
    OpeningScene game(20261223);
    FourRarities(game);
    game.cases->casesData.Add(
        MakeCase("Mixed",
                 {MakeSkin("Aa", 1, 0), MakeSkin("Bb", 1, 1), MakeSkin("Cc", 1, 2),
                  MakeSkin("Dd", 1, 3), MakeSkin("Ee", 1, 1)},
                 0, true));
    game.Start();
    const CaseObject& mixed = *game.cases->casesData[0];
    std::vector<float> weights;
    for (const auto& skin : mixed.skins) {
        weights.push_back(game.rarities->GetRarityWeight(skin->rarityIndex));
    }
    double total = 0;
    for (float weight : weights) {
        total += weight;
    }
    auto drawByHand = [&](Engine::Random& random) {
        const float r = random.Range(0, static_cast<float>(total));
        float sum = 0;
        for (std::size_t i = 0; i < weights.size(); ++i) {
            sum += weights[i];
            if (sum >= r) {
                return static_cast<int>(i);
            }
        }
        ADD_FAILURE() << "no skin for " << r;
        return 0;
    };

    game.opening->currentCaseIndex = 0;
    std::set<int> seen;
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE("opening " + std::to_string(opening));
        Engine::Random replay = game.scene.RandomSource();
        game.opening->Spin();
        std::vector<int> expected;
        for (int c = 0; c < 25; ++c) {
            expected.push_back(drawByHand(replay));
        }
        // Card 24 stands at 66 and is 2.5 wide.
        const float stop = replay.Range(-(66 - 1.25f), -(66 + 1.25f));
        for (int c = 25; c < 30; ++c) {
            expected.push_back(drawByHand(replay));
        }
        // Nothing else drew in between.
        EXPECT_EQ(game.scene.RandomSource().Range(0, 1), replay.Range(0, 1));

        const auto cards = CardsByPlace(*game.holder);
        ASSERT_EQ(cards.size(), 30u);
        for (int c = 0; c < 30; ++c) {
            SCOPED_TRACE("card " + std::to_string(c));
            ASSERT_EQ(cards.count(c), 1u);
            const auto& face = *cards.at(c)->GetComponent<ThisSkinGame>();
            const Skin& skin = *mixed.skins[expected[static_cast<std::size_t>(c)]];
            EXPECT_EQ(face.skinIcon->sprite, skin.iconSprite);
            EXPECT_EQ(face.skinRarity->color, game.rarities->GetRarityColor(skin.rarityIndex));
            EXPECT_EQ(cards.at(c)->LocalPosition(), (Engine::Vector3{c * 2.75f, 0, 0}));
            seen.insert(expected[static_cast<std::size_t>(c)]);
        }
        EXPECT_EQ(game.opening->EndingSkinIndex(), expected[24]);
        EXPECT_EQ(game.opening->WinningCard(), cards.at(24));
        EXPECT_EQ(game.opening->SkinsHolderEndPosition(), (Engine::Vector3{stop, 0, 0}));
        ASSERT_TRUE(game.RunToResult());
        EXPECT_FLOAT_EQ(game.holder->WorldPosition().x, stop);
    }
    // The sixty draws spread over the skins, so the check above compared different skins.
    EXPECT_GE(seen.size(), 4u);
}

// The stop lies on the winning card's drawn extent, read from the card's shape, whatever its
// width; over many openings it reaches both sides of the card's centre.
TEST(GameLogicReel, TheStopLiesWithinTheWinningCardsDrawnWidth) {
    for (float width : {2.5f, 2.0f}) {
        SCOPED_TRACE("card width " + std::to_string(width));
        OpeningScene game(7);
        FourRarities(game);
        game.cases->casesData.Add(MakeCase("Crate", {MakeSkin("Aa", 1, 0)}, 0, true));
        game.card->GetComponent<Engine::Draw::WorldSprite>()->size.x = width;
        game.Start();
        float lowest = 0;
        float highest = -1000;
        for (int i = 0; i < 100; ++i) {
            game.opening->Spin();
            const Engine::Vector3 end = game.opening->SkinsHolderEndPosition();
            EXPECT_GE(end.x, -(66 + width / 2));
            EXPECT_LE(end.x, -(66 - width / 2));
            EXPECT_EQ(end.y, 0);
            EXPECT_EQ(end.z, 0);
            lowest = std::min(lowest, end.x);
            highest = std::max(highest, end.x);
        }
        EXPECT_LT(lowest, -(66 + width / 4));
        EXPECT_GT(highest, -(66 - width / 4));
    }
}

// With a straight curve over 1 s, steps of 1/8 s and a pause of 1 s: the holder follows the
// curve at elapsed time (its first step at once), lands on the end in the 7th frame after Spin,
// the 8th frame only detects the arrival and starts the pause, and the result shows in the frame
// by which a second of game time has passed since, the 16th.
TEST(GameLogicReel, ThePauseStartsOneFrameAfterTheHolderLandsAndTheResultFollowsIt) {
    SingleSkin opened(5);
    OpeningScene& game = opened.game;
    game.opening->Spin();
    const float stop = game.opening->SkinsHolderEndPosition().x;
    EXPECT_FLOAT_EQ(game.holder->WorldPosition().x, 0.125f * stop);
    for (int frame = 1; frame <= 15; ++frame) {
        game.Frames(1);
        SCOPED_TRACE("frame " + std::to_string(frame));
        const float progress = std::min(1.0f, 0.125f * static_cast<float>(frame + 1));
        EXPECT_FLOAT_EQ(game.holder->WorldPosition().x, progress * stop);
        EXPECT_EQ(game.main->selectedMenu, 9);
    }
    EXPECT_EQ(game.holder->WorldPosition().x, stop);
    game.Frames(1);
    EXPECT_EQ(game.main->selectedMenu, 10);
    EXPECT_EQ(game.scene.Tasks().RunningCount(game.opening->Object()), 0u);
}

// A curve that overshoots 1 is clamped: the holder never passes the end position.
TEST(GameLogicReel, ACurveAbove1IsClampedToTheEndPosition) {
    SingleSkin opened(5);
    OpeningScene& game = opened.game;
    game.opening->animationCurve = Engine::AnimationCurve({{0, 0, 3, 3}, {1, 1.5f, 0, 0}});
    game.opening->Spin();
    const float stop = game.opening->SkinsHolderEndPosition().x;
    for (int frame = 0; frame < 40 && game.main->selectedMenu == 9; ++frame) {
        EXPECT_GE(game.holder->WorldPosition().x, stop) << "frame " << frame;
        game.Frames(1);
    }
    EXPECT_EQ(game.main->selectedMenu, 10);
    EXPECT_EQ(game.holder->WorldPosition().x, stop);
}

// Both the reel and the pause run in scaled game time: at half speed the result takes twice the
// frames, and a stopped clock holds the pause.
TEST(GameLogicReel, TheReelAndThePauseRunInScaledGameTime) {
    {
        SingleSkin opened(5);
        OpeningScene& game = opened.game;
        game.scene.Time().SetTimeScale(0.5f);
        game.Frames(1);
        game.opening->Spin();
        game.Frames(31);
        EXPECT_EQ(game.main->selectedMenu, 9);
        game.Frames(1);
        EXPECT_EQ(game.main->selectedMenu, 10);
    }
    {
        SingleSkin opened(5);
        OpeningScene& game = opened.game;
        game.opening->Spin();
        // Landed in frame 7, pausing from frame 8; two steps of the pause pass, then the clock
        // stops.
        game.Frames(10);
        ASSERT_EQ(game.holder->WorldPosition(), game.opening->SkinsHolderEndPosition());
        game.scene.Time().SetTimeScale(0);
        game.Frames(100);
        EXPECT_EQ(game.main->selectedMenu, 9);
        game.scene.Time().SetTimeScale(1);
        game.Frames(5);
        EXPECT_EQ(game.main->selectedMenu, 9);
        game.Frames(1);
        EXPECT_EQ(game.main->selectedMenu, 10);
    }
}

// A second Spin while the reel runs abandons the first: one task, the reel starts over, and only
// one result follows, on the second opening's time.
TEST(GameLogicReel, ASecondSpinStopsTheFirstReel) {
    SingleSkin opened(5);
    OpeningScene& game = opened.game;
    game.opening->Spin();
    game.Frames(5);
    game.opening->Spin();
    EXPECT_EQ(game.scene.Tasks().RunningCount(game.opening->Object()), 1u);
    EXPECT_FLOAT_EQ(game.holder->WorldPosition().x,
                    0.125f * game.opening->SkinsHolderEndPosition().x);
    game.Frames(15);
    EXPECT_EQ(game.main->selectedMenu, 9);
    game.Frames(1);
    EXPECT_EQ(game.main->selectedMenu, 10);
    game.Frames(30);
    EXPECT_EQ(game.Plays("WinRelic"), 1);
    EXPECT_EQ(game.Plays("UIClick"), 2);
    EXPECT_EQ(game.scene.Tasks().RunningCount(game.opening->Object()), 0u);
}

// The result screen: the name in italics, the rarity, the worth in "F2" of the platform's culture
// after "$", the rarity's colour and sound, the skin's icon, and no click.
TEST(GameLogicResult, TheResultShowsTheWonSkinAndPlaysItsRaritysSoundAlone) {
    struct Row {
        float worth;
        const char* culture;
        const char* text;
        const char* announced;
    };
    const Row rows[] = {{12.5f, "en-US", "$12.50", "UC12.50"},
                        {0, "en-US", "$0.00", "UC0.00"},
                        {2.675f, "en-US", "$2.68", "UC2.68"},
                        {1234.5f, "en-US", "$1234.50", "UC1234.50"},
                        {12.5f, "de-DE", "$12,50", "UC12,50"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        SingleSkin opened(row.worth);
        OpeningScene& game = opened.game;
        game.scene.platform.culture = Engine::Text::Culture(row.culture);
        game.browser->InspectCaseUI();
        game.backend->ClearPlays();
        game.browser->Spin();
        ASSERT_TRUE(game.RunToResult());
        EXPECT_EQ(game.opening->es_NameText->Text(), "You got a <i>Dragon | Lore</i>");
        EXPECT_EQ(game.opening->es_RarityText->Text(), "Relic");
        EXPECT_EQ(game.opening->es_WorthText->Text(), row.text);
        EXPECT_EQ(game.opening->es_RarityImage->GetColor(), gold);
        EXPECT_EQ(game.opening->es_IconImage->GetSprite(), opened.skin->iconSprite);
        EXPECT_EQ(game.Sounds(), (std::vector<std::string>{"UIClick", "WinRelic"}));
        // A screen reader hears the result too.
        auto* announcer =
            dynamic_cast<Engine::RecordingAnnouncer*>(game.scene.platform.announcer.get());
        ASSERT_NE(announcer, nullptr);
        EXPECT_EQ(announcer->said,
                  std::vector<std::string>{std::string("You got Dragon | Lore, Relic, ") +
                                           row.announced});
    }
}

// Keep is enabled one copy short of a full inventory; keeping fills it, and the next result's
// keep button is disabled while Sell still works.
TEST(GameLogicResult, TheKeepButtonFollowsTheInventoryCapacity) {
    OpeningScene game;
    FourRarities(game);
    game.inventory->inventoryMaxSize = 3;
    game.cases->casesData.Add(
        MakeCase("Crate", {MakeSkin("Aa", 4, 0), MakeSkin("Bb", 6, 1)}, 0, true));
    game.cases->casesData.Add(MakeCase("Other", {MakeSkin("Cc", 1, 0)}, 0, true));
    game.Start();
    const int crate = game.CaseIndex("Crate");
    game.Record(game.CaseIndex("Other"), 0).amountOwned = 2;
    game.browser->selectedCaseIndex = crate;
    game.browser->InspectCaseUI();
    EXPECT_FALSE(game.browser->ic_InventoryFullPanel->ActiveSelf());
    game.browser->Spin();
    ASSERT_TRUE(game.RunToResult());
    EXPECT_TRUE(game.opening->es_SaveButton->Interactable());
    const int won = game.opening->EndingSkinIndex();
    game.opening->SaveSkin();
    EXPECT_EQ(InventoryManager::CountSkins(), 3);
    EXPECT_EQ(game.main->selectedMenu, 2);
    EXPECT_TRUE(game.browser->ic_InventoryFullPanel->ActiveSelf());
    // A full inventory does not stop openings.
    EXPECT_TRUE(game.browser->ic_OpenButton->Interactable());
    EXPECT_EQ(game.SavedFile()
                  .caseManagerSaveData.casesSaveData->at(static_cast<std::size_t>(crate))
                  ->skins->at(static_cast<std::size_t>(won))
                  ->amountOwned,
              1);

    game.browser->Spin();
    ASSERT_TRUE(game.RunToResult());
    EXPECT_FALSE(game.opening->es_SaveButton->Interactable());
    const float worth =
        game.cases->casesData[crate]->skins[game.opening->EndingSkinIndex()]->normalCurrencyWorth;
    game.opening->SellSkin();
    EXPECT_EQ(game.currency->normalCurrency, 500 + worth);
    EXPECT_EQ(InventoryManager::CountSkins(), 3);
    EXPECT_EQ(game.main->selectedMenu, 2);
}

// Selling adds exactly the worth, saves, and shows the case again with Open decided on the new
// wallet.
TEST(GameLogicResult, SellingAddsTheWorthAndReevaluatesOpen) {
    struct Row {
        float worth;
        bool open;
    };
    for (const Row& row : {Row{99.99f, false}, Row{100, true}}) {
        SCOPED_TRACE("worth " + std::to_string(row.worth));
        SingleSkin opened(row.worth, 100, false);
        OpeningScene& game = opened.game;
        game.currency->normalCurrency = 100;
        ASSERT_TRUE(opened.OpenToResult());
        EXPECT_EQ(game.currency->normalCurrency, 0);
        game.backend->ClearPlays();
        game.opening->SellSkin();
        EXPECT_EQ(game.currency->normalCurrency, row.worth);
        EXPECT_EQ(game.SavedFile().currencyManagerSaveData.normalCurrency, row.worth);
        EXPECT_EQ(game.main->selectedMenu, 2);
        EXPECT_EQ(game.browser->ic_OpenButton->Interactable(), row.open);
        EXPECT_EQ(game.Counts(), (std::vector<std::vector<int>>{{0}}));
        EXPECT_EQ(game.Sounds(), (std::vector<std::string>{"UIClick"}));
    }
}

// Keep raises the count of exactly the won skin of the opened case, found through the catalog's
// own order, though the case list showed the cases in another (by price).
TEST(GameLogicResult, KeepingCountsTheWonSkinOfTheOpenedCaseOnly) {
    OpeningScene game(99);
    FourRarities(game);
    for (const auto& [name, cost] :
         {std::pair{"Zeta", 10.0f}, std::pair{"Alpha", 30.0f}, std::pair{"Mid", 20.0f}}) {
        game.cases->casesData.Add(MakeCase(name,
                                           {MakeSkin(std::string(name) + " | Wave", 1, 0),
                                            MakeSkin(std::string(name) + " | Ash", 2, 1),
                                            MakeSkin(std::string(name) + " | Bolt", 3, 2)},
                                           cost));
    }
    game.browser->casesSortMode = CaseUI::CasesSortMode::price;
    game.Start();
    game.browser->LoadCasesUI();
    SceneObject& first = game.browser->c_Layout->Child(0);
    auto& entry = *first.GetComponent<ThisCaseUI>();
    ASSERT_EQ(entry.caseNameText->Text(), "Zeta");
    const int zeta = game.CaseIndex("Zeta");
    ASSERT_NE(zeta, 0) << "the catalog order must differ from the shown one";
    entry.InspectCase();
    game.browser->Spin();
    ASSERT_EQ(game.opening->currentCaseIndex, zeta);
    ASSERT_TRUE(game.RunToResult());
    const int won = game.opening->EndingSkinIndex();
    const Skin& skin = *game.cases->casesData[zeta]->skins[won];
    EXPECT_EQ(game.opening->WinningCard()->GetComponent<ThisSkinGame>()->skinIcon->sprite,
              skin.iconSprite);
    game.opening->SaveSkin();
    auto counts = game.Counts();
    ASSERT_EQ(counts.size(), 3u);
    EXPECT_EQ(counts[static_cast<std::size_t>(zeta)][static_cast<std::size_t>(won)], 1);
    counts[static_cast<std::size_t>(zeta)][static_cast<std::size_t>(won)] = 0;
    EXPECT_EQ(counts, (std::vector<std::vector<int>>(3, {0, 0, 0})));
    EXPECT_EQ(game.Record(zeta, won).uniqueID, skin.uniqueID);
    EXPECT_EQ(game.main->selectedMenu, 2);
    EXPECT_EQ(game.browser->ic_NameText->Text(), "Inspecting <i>Zeta</i> Case");
}

// A whole opening clicks on each screen switch except the result's, which plays the rarity.
TEST(GameLogicResult, EverySwitchClicksOnceExceptTheResult) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "keep" : "sell");
        SingleSkin opened(5);
        OpeningScene& game = opened.game;
        ASSERT_TRUE(opened.OpenToResult());
        if (keep) {
            game.opening->SaveSkin();
        } else {
            game.opening->SellSkin();
        }
        EXPECT_EQ(game.Sounds(),
                  (std::vector<std::string>{"UIClick", "UIClick", "WinRelic", "UIClick"}));
    }
}

// The reel's cards come from the pool: thirty the first time, the same thirty after that.
TEST(GameLogicReel, LaterOpeningsReuseTheFirstOpeningsCards) {
    SingleSkin opened(5);
    OpeningScene& game = opened.game;
    ASSERT_TRUE(opened.OpenToResult());
    const auto first = game.Copies(OpeningScene::cardKey);
    EXPECT_GE(first.size(), 30u);
    EXPECT_EQ(game.holder->ChildCount(), first.size());
    // The cards stay out after the opening, until the next one hands them back.
    for (SceneObject* card : first) {
        EXPECT_TRUE(card->ActiveSelf());
    }
    for (int i = 0; i < 2; ++i) {
        game.opening->SellSkin();
        game.browser->Spin();
        EXPECT_EQ(game.Copies(OpeningScene::cardKey), first);
        EXPECT_EQ(CardsByPlace(*game.holder).size(), 30u);
        ASSERT_TRUE(game.RunToResult());
    }
}

} // namespace
