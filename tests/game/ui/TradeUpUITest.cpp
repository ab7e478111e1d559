/*
 * Checks the trade-up screen on a full game scene, from the odds it lists to the skin a contract
 * gives. The fixture writes an exact stock into the save data and then opens the screen by its
 * buttons, so the screen loads with ten tradable copies. The tests then compare three things that
 * must agree: the chance texts in the outcome rows, the expected chances in a table, and the
 * amounts owned after contracts are signed. Stock is written straight into the save data, so it
 * has to be set before the screen loads, fills or signs.
 */
#include "game/ui/TradeUpUI.h"

#include "engine/ui/Label.h"
#include "game/economy/CaseManager.h"
#include "game/economy/Economy.h"
#include "game/stats/StatsManager.h"
#include "game/ui/CaseTexts.h"
#include "game/ui/ThisTradeUpSkinUI.h"
#include "tests/game/scene/SceneFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// The default catalog: seven Longbow | Driftwood of the Starter Crate (UC1.77) and three Crossbow
// | Chain Link of the Rusty Locker (UC19.85), Commons both. Each case has three Uncommons, so a
// contract of the ten gives each Starter Crate Uncommon 7/10 × 1/3 and each Rusty Locker one
// 3/10 × 1/3.
class TradeUpScreenTest : public testing::Test {
protected:
    void SetUp() override {
        starter = CaseNamed("Starter Crate");
        locker = CaseNamed("Rusty Locker");
        // A name that isn't found leaves -1 here, and these checks end the setup before Restock
        // would use it as an index.
        ASSERT_GE(starter, 0);
        ASSERT_GE(locker, 0);
        Restock();
        ASSERT_TRUE(game.Click("LoadInventoryUI"));
        ASSERT_TRUE(game.Click("inv_TradeUpButton"));
        game.Frames(1);
    }

    int CaseNamed(const std::string& name) const {
        const CaseList& cases = game.built.caseManager->casesData;
        for (int i = 0; i < cases.Count(); ++i) {
            if (cases[i]->caseName == name) {
                return i;
            }
        }
        return -1;
    }
    // Finds the skin's place in the catalog and returns the amount at the same place in the save
    // data, so both lists must keep cases and skins in the same order. The result is a reference:
    // tests assign through it to set the stock. An unknown name throws, which fails the test
    // instead of counting as zero owned.
    int& Owned(int c, const std::string& skin) const {
        const CaseObject& shown = *game.built.caseManager->casesData[c];
        for (int s = 0; s < shown.skins.Count(); ++s) {
            if (shown.skins[s]->skinName == skin) {
                return (*(*game.built.caseManager->casesSaveData)[c]->skins)[s]->amountOwned;
            }
        }
        throw std::out_of_range("no skin " + skin);
    }
    // Clearing each skin first matters as much as the ten copies: a skin won in an earlier
    // contract would otherwise still be owned and be counted again in the next one.
    void Restock() const {
        for (const auto& record : *game.built.caseManager->casesSaveData) {
            for (const auto& skin : *record->skins) {
                skin->amountOwned = 0;
            }
        }
        Owned(starter, "Longbow | Driftwood") = 7;
        Owned(locker, "Crossbow | Chain Link") = 3;
    }
    // The chance each outcome row shows, by skin name.
    std::map<std::string, std::string> ShownChances() const {
        std::map<std::string, std::string> shown;
        const Engine::SceneObject& list = *game.Find("tu_OddsList");
        for (std::size_t i = 0; i < list.ChildCount(); ++i) {
            const auto* row = list.Child(i).GetComponent<ThisContractOutcomeUI>();
            // Inactive rows are left out, as are children that aren't outcome rows. Two active
            // rows with the same skin name would merge into one entry, which the size check in the
            // test would then show as a missing outcome.
            if (row != nullptr && list.Child(i).ActiveSelf()) {
                shown[row->outcomeNameText->Text()] = row->outcomeChanceText->Text();
            }
        }
        return shown;
    }

    BuiltScene game{1280, 720, false};
    int starter = -1;
    int locker = -1;
    // Skin name to its case and its chance. The case is needed because Owned looks a skin up
    // within one case. The six chances add up to 1: 3 × 7/30 + 3 × 1/10.
    const std::map<std::string, std::pair<std::string, double>> outcomes = {
        {"Crossbow | Tin Foil", {"Starter Crate", 7.0 / 30}},
        {"Glaive | Burlap", {"Starter Crate", 7.0 / 30}},
        {"Shortblade | Field Grey", {"Starter Crate", 7.0 / 30}},
        {"Glaive | Patina", {"Rusty Locker", 1.0 / 10}},
        {"Shortblade | Barn Door", {"Rusty Locker", 1.0 / 10}},
        {"Boomerang | Hinge", {"Rusty Locker", 1.0 / 10}},
    };
};

TEST_F(TradeUpScreenTest, TheOddsShownAreThoseSignedContractsComeOutWith) {
    TradeUpUI& screen = *TradeUpUI::instance;
    ASSERT_TRUE(game.Click("tu_FillButton"));
    // Were fewer than ten picked, the expected chances, which are worked out for seven and three
    // copies, wouldn't apply.
    ASSERT_EQ(screen.Picked().size(), 10u);
    const std::map<std::string, std::string> shown = ShownChances();
    ASSERT_EQ(shown.size(), outcomes.size());
    for (const auto& [name, expected] : outcomes) {
        EXPECT_EQ(shown.at(name), CaseTexts::Chance(expected.second, game.scene.platform.culture))
            << name;
    }

    // Signed again and again on the game's random source, each outcome comes out as often as
    // shown: counted per skin, and per case, where a wrong share between cases shows first.
    const std::vector<ContractCopy> picked = screen.Picked();
    constexpr int contracts = 300;
    std::map<std::string, int> counts;
    std::map<std::string, int> byCase;
    for (int i = 0; i < contracts; ++i) {
        // The same ten picks are signed each time, so the copies they stand for have to be put
        // back first.
        Restock();
        Economy::SignContract(picked, game.scene.RandomSource());
        int given = 0;
        for (const auto& [name, expected] : outcomes) {
            const int c = expected.first == "Starter Crate" ? starter : locker;
            // Exactly one copy, counted from zero: a skin given twice by one contract would have 2
            // here, leave the tally at 0 and fail the check below.
            if (Owned(c, name) == 1) {
                ++counts[name];
                ++byCase[expected.first];
                ++given;
            }
        }
        ASSERT_EQ(given, 1) << "one skin of the next rarity, contract " << i;
        // A sum of zero means all ten copies were used up, seven from one case and three from the
        // other.
        ASSERT_EQ(Owned(starter, "Longbow | Driftwood") + Owned(locker, "Crossbow | Chain Link"),
                  0);
    }
    for (const auto& [name, expected] : outcomes) {
        // Five standard deviations of the count at these chances.
        const double p = expected.second;
        // With p = 7/30 the tolerance is 5 × sqrt(0.179 / 300), about 0.122, around an expected 70
        // of 300 contracts. With p = 1/10 it is about 0.087 around an expected 30.
        EXPECT_NEAR(counts[name] / static_cast<double>(contracts), p,
                    5 * std::sqrt(p * (1 - p) / contracts))
            << name;
    }
    // The variance is 0.7 × 0.3 = 0.21, so the tolerance is about 0.132. The Starter Crate should
    // win about 210 of the 300.
    EXPECT_NEAR(byCase["Starter Crate"] / static_cast<double>(contracts), 0.7,
                5 * std::sqrt(0.21 / contracts));
    EXPECT_EQ(game.built.statsManager->statistics.contracts, contracts);

    // Through the screen: the confirmation, then the skin given as the result, with nothing left
    // picked.
    Restock();
    screen.Fill();
    ASSERT_TRUE(game.Click("tu_SignButton"));
    EXPECT_TRUE(game.Find("signContractWarningUI")->ActiveSelf());
    ASSERT_TRUE(game.Click("tu_ConfirmButton"));
    EXPECT_FALSE(game.Find("signContractWarningUI")->ActiveSelf());
    EXPECT_TRUE(game.Find("tu_ResultUI")->ActiveSelf());
    const std::string won = static_cast<Engine::UI::Label*>(
                                game.Find("tu_ResultNameText")->GetComponent<Engine::UI::Label>())
                                ->Text();
    ASSERT_TRUE(outcomes.contains(won)) << won;
    EXPECT_EQ(Owned(outcomes.at(won).first == "Starter Crate" ? starter : locker, won), 1);
    EXPECT_TRUE(screen.Picked().empty());
    EXPECT_EQ(game.built.statsManager->statistics.contracts, contracts + 1);
}

// The stock is changed behind the screen's back, so each change is followed by a new load before
// the rarity is read. First 7 + 2 = 9 Commons face 6 + 4 = 10 Uncommons, then one Uncommon fewer
// leaves both at nine.
TEST_F(TradeUpScreenTest, AtFirstTheLowestRarityWithTenUnlockedCopiesIsChosen) {
    TradeUpUI& screen = *TradeUpUI::instance;
    EXPECT_EQ(screen.Rarity(), 0);
    Owned(locker, "Crossbow | Chain Link") = 2;
    Owned(starter, "Crossbow | Tin Foil") = 6;
    Owned(locker, "Glaive | Patina") = 4;
    screen.LoadTradeUpUI();
    EXPECT_EQ(screen.Rarity(), 1) << "nine Commons, ten Uncommons";
    EXPECT_TRUE(screen.Picked().empty());
    Owned(locker, "Glaive | Patina") = 3;
    screen.LoadTradeUpUI();
    EXPECT_EQ(screen.Rarity(), 0) << "none has ten: the first";
}

} // namespace
