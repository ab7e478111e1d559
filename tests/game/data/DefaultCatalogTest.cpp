#include "engine/text/Texts.h"
#include "game/data/ContentLoader.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

// The catalog shipped with the game makes a fair gamble and keeps every identifier unique, since
// owned counts follow a catalog change by identifier.
TEST(DefaultCatalog, IsAGoodGame) {
    AuthoredContent content = LoadAuthoredContent(CASEROLL_CONTENT_DIR, Engine::Log());
    EXPECT_GE(content.raritys.Count(), 5);
    EXPECT_LE(content.raritys.Count(), 7);
    EXPECT_GE(content.cases.Count(), 8);
    EXPECT_GT(content.defaultNormalCurrency, 0);
    EXPECT_GT(content.inventoryMaxSize, 0);

    int freeCases = 0;
    int paidCases = 0;
    int paidBelowCost = 0;
    std::set<std::string> caseNames;
    for (const auto& caseObject : content.cases) {
        EXPECT_TRUE(caseNames.insert(caseObject->caseName).second) << caseObject->caseName;
        EXPECT_GE(caseObject->skins.Count(), 10) << caseObject->caseName;
        EXPECT_LE(caseObject->skins.Count(), 20) << caseObject->caseName;
        double total = 0;
        double expected = 0;
        std::set<std::string> skinNames;
        for (const auto& skin : caseObject->skins) {
            EXPECT_TRUE(skinNames.insert(skin->skinName).second) << skin->skinName;
            EXPECT_GT(skin->normalCurrencyWorth, 0) << skin->skinName;
            double weight = content.raritys[skin->rarityIndex]->weight;
            total += weight;
            expected += weight * skin->normalCurrencyWorth;
        }
        // Must come before the division below: a case whose skins all have weight 0 has no
        // average.
        ASSERT_GT(total, 0) << caseObject->caseName;
        if (caseObject->free) {
            ++freeCases;
        } else {
            ++paidCases;
            // Adds 1 when the average draw is worth less than the price. Weights 10 and 1 with
            // worths 5 and 100 give 150 / 11, about 13.6, so a price of 20 counts.
            paidBelowCost += expected / total < caseObject->normalCurrencyOpenCost;
        }
    }
    EXPECT_GE(freeCases, 1);
    // Doubling avoids integer halving and demands a strict majority: 2 of 4 fails, 3 of 4 passes.
    // A catalog without paid cases fails too.
    EXPECT_GT(paidBelowCost * 2, paidCases) << "most paid cases must be worth less than they cost";
}

// Each rarity of the shipped catalog is named in every language the game has a message catalog
// for but English (whose name is the rarity's own), and two rarities never share a name.
TEST(DefaultCatalog, NamesEveryRarityInEveryLanguage) {
    AuthoredContent content = LoadAuthoredContent(CASEROLL_CONTENT_DIR, Engine::Log());
    ASSERT_EQ(content.languages.size(), 9u);
    for (const Engine::Text::MessageCatalog& catalog : content.languages) {
        SCOPED_TRACE(catalog.Language());
        std::set<std::string> shown;
        for (const auto& rarity : content.raritys) {
            const bool named =
                std::any_of(rarity->names.begin(), rarity->names.end(), [&](const auto& name) {
                    return Engine::Text::SameLanguageTag(name.first, catalog.Language());
                });
            EXPECT_EQ(named, catalog.Language() != "en") << rarity->rarityName;
            EXPECT_TRUE(shown.insert(rarity->NameIn(catalog.Language())).second)
                << rarity->NameIn(catalog.Language());
        }
    }
}
