/*
 * Opens several cases at once and checks the outcome against single openings, the inventory's
 * room, the wallet, the files written and the sounds played. A test calls Start first, since the
 * game does not exist before it, then OpenMany, which draws and charges at once and leaves a list
 * of drops marked kept or sold. SetKept changes those marks, and Done or SellAll settles them. The
 * folder and the audio recorder last for the whole test, so a second game in it starts on what the
 * first one saved.
 */
#include "game/opening/BulkOpening.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/files/Files.h"
#include "game/audio/AudioManager.h"
#include "game/data/SideFile.h"
#include "game/economy/CaseManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/opening/GameLogic.h"
#include "game/preferences/PreferencesManager.h"
#include "game/stats/StatsManager.h"
#include "game/ui/CaseUI.h"
#include "game/widgets/UIManager.h"
#include "tests/engine/audio/TestClips.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// The small catalog's Vault (100 an opening) once sorted is case 1; the wallet holds 500.
constexpr int vaultCase = 1;
// A replacement must still draw at least two different skins in five openings, which the first
// test checks.
constexpr std::uint32_t seed = 20261231;

class BulkOpeningTest : public testing::Test {
protected:
    // The sounds are added before the game starts. Seeding comes after, so draws made during
    // start-up cannot shift the sequence, and the plays are cleared last so tests see only their
    // own. Reset a running game before calling this again: the new one is built before the old one
    // is released.
    GameFixture& Start() {
        game = std::make_unique<GameFixture>(folder.path, SmallContent(), audio);
        for (const char* name : {"WinCommon", "WinRare"}) {
            auto sound = std::make_shared<Sound>();
            sound->soundName = name;
            sound->audioClip = SilentClip(name, 0.05);
            game->managers.audioManager->sounds.Add(sound);
        }
        game->Start();
        game->scene.RandomSource().Seed(seed);
        audio->ClearPlays();
        return *game;
    }
    // Returns a reference into the save data, so tests can also set the count to fill the
    // inventory.
    int& Owned(int caseIndex, int skinIndex) const {
        return game->managers.caseManager->casesSaveData->at(caseIndex)
            ->skins->at(skinIndex)
            ->amountOwned;
    }
    // Interface clicks are left out, so only sounds such as the rarity ones are compared.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> sounds;
        for (const Engine::AudioPlayRecord& play : audio->Plays()) {
            if (play.source != "UIClick") {
                sounds.push_back(play.source);
            }
        }
        return sounds;
    }

    TemporaryFolder folder;
    std::shared_ptr<Engine::RecordingAudioBackend> audio =
        std::make_shared<Engine::RecordingAudioBackend>();
    // Declared last and so destroyed first, while the folder and the audio it was given still
    // exist.
    std::unique_ptr<GameFixture> game;
};

// A seed gives the same skins whether the cases are opened one by one or at once: each of the
// five draws a whole reel and its stop, as a single opening does.
TEST_F(BulkOpeningTest, TheDrawsAreThoseOfAsManySingleOpeningsOnTheSameSeed) {
    Start();
    // With quick open the result is there as soon as OpenCase returns, so the loop needs no
    // frames.
    game->managers.preferencesManager->preferences.quickOpen = true;
    std::vector<int> single;
    for (int i = 0; i < 5; ++i) {
        GameLogic::OpenCase(vaultCase);
        single.push_back(game->managers.gameLogic->EndingSkinIndex());
        game->managers.gameLogic->SellSkin();
    }
    game.reset();

    Start();
    // Read afresh instead of assuming 500, because this game loads the folder the first one played
    // in.
    const float wallet = game->managers.currencyManager->normalCurrency;
    BulkOpening::OpenMany(vaultCase, 5);
    std::vector<int> bulk;
    for (const Economy::Drop& drop : BulkOpening::instance->Drops()) {
        bulk.push_back(drop.skinIndex);
    }
    EXPECT_EQ(bulk, single);
    // Not every draw alike: the seed was chosen to give more than one skin.
    EXPECT_NE(std::count(bulk.begin(), bulk.end(), bulk.front()), 5);
    // Nothing has been settled yet, so no sale hides the charge of 5 x 100.
    EXPECT_FLOAT_EQ(game->managers.currencyManager->normalCurrency, wallet - 500)
        << "all five are charged";
}

TEST_F(BulkOpeningTest, DropsAreKeptWhileThereIsRoomAndEveryChoiceIsAppliedAtOnce) {
    Start();
    Owned(0, 0) = 8; // room for two of the ten
    BulkOpening& bulk = *BulkOpening::instance;
    BulkOpening::OpenMany(vaultCase, 5);
    EXPECT_EQ(game->managers.mainUIManager->selectedMenu, 12);
    auto sold = [&] {
        std::vector<bool> flags;
        for (const Economy::Drop& drop : bulk.Drops()) {
            flags.push_back(drop.sold);
        }
        return flags;
    };
    // 8 owned plus the first two drops makes 10, so the other three start as sold.
    EXPECT_EQ(sold(), (std::vector<bool>{false, false, true, true, true}));
    bulk.SetKept(3, true);
    EXPECT_EQ(sold(), (std::vector<bool>{false, false, true, true, true})) << "no room left";
    // Giving up drop 0 frees one place, which drop 3 then takes; the total stays at 10.
    bulk.SetKept(0, false);
    bulk.SetKept(3, true);
    EXPECT_EQ(sold(), (std::vector<bool>{true, false, true, false, true}));

    double soldWorth = 0;
    const CaseObject& opened = *game->managers.caseManager->casesData[vaultCase];
    std::vector<int> keptSkins;
    for (const Economy::Drop& drop : bulk.Drops()) {
        if (drop.sold) {
            soldWorth += opened.skins[drop.skinIndex]->normalCurrencyWorth;
        } else {
            keptSkins.push_back(drop.skinIndex);
        }
    }
    // Both counters are read just before Done, so the differences hold its writes alone.
    const std::uint64_t files = Engine::Files::ReplacementCount();
    const std::uint64_t sideFiles = game->scene.platform.data.SideWrites();
    bulk.Done();
    // Three replacements for five drops: the choices are saved together, not drop by drop.
    EXPECT_EQ(Engine::Files::ReplacementCount() - files, 3u)
        << "the save, the statistics and today's openings";
    EXPECT_EQ(game->scene.platform.data.SideWrites() - sideFiles, 2u);
    // The wallet went from 500 to 0 on opening, so it now holds exactly the worth of the sold
    // drops.
    EXPECT_FLOAT_EQ(game->managers.currencyManager->normalCurrency, static_cast<float>(soldWorth));
    int kept = 0;
    // Summed over the whole case, because both kept drops may be the same skin.
    for (int skin = 0; skin < opened.skins.Count(); ++skin) {
        kept += Owned(vaultCase, skin);
    }
    EXPECT_EQ(kept, 2);
    // Sold drops count as openings too, so this is 5 and not the 2 kept.
    EXPECT_EQ(game->managers.statsManager->statistics.Openings(), 5);
    EXPECT_EQ(game->managers.statsManager->LogEntries().size(), 5u);
    EXPECT_EQ(game->managers.mainUIManager->selectedMenu, 2) << "back to the case";
}

TEST_F(BulkOpeningTest, SellAllSellsEveryDropAndAFullInventoryStillOpens) {
    Start();
    Owned(0, 0) = 10;
    BulkOpening& bulk = *BulkOpening::instance;
    BulkOpening::OpenMany(vaultCase, 5);
    for (const Economy::Drop& drop : bulk.Drops()) {
        EXPECT_TRUE(drop.sold);
    }
    // The request is ignored without an error and the drop stays sold.
    bulk.SetKept(0, true);
    EXPECT_TRUE(bulk.Drops()[0].sold) << "a full inventory takes none";
    bulk.SellAll();
    EXPECT_EQ(Owned(0, 0), 10);
    // SellAll settles the openings by itself; Done is not called here.
    EXPECT_EQ(game->managers.statsManager->statistics.Openings(), 5);
    for (int skin = 0; skin < 3; ++skin) {
        EXPECT_EQ(Owned(vaultCase, skin), 0);
    }
}

// The drops appear one after another; the best one's rarity sound plays once at the end, when a
// tap skips there, and at once with quick open.
TEST_F(BulkOpeningTest, TheBestDropsSoundPlaysOnceAtTheEndOfTheReveal) {
    for (bool quickOpen : {false, true}) {
        SCOPED_TRACE(quickOpen);
        Start();
        game->managers.preferencesManager->preferences.quickOpen = quickOpen;
        BulkOpening& bulk = *BulkOpening::instance;
        BulkOpening::OpenMany(vaultCase, 10);
        EXPECT_EQ(bulk.Revealing(), !quickOpen);
        if (!quickOpen) {
            // Silent until the reveal ends, so the sound cannot give the result away early.
            EXPECT_TRUE(Sounds().empty());
            bulk.SkipReveal();
        }
        EXPECT_FALSE(bulk.Revealing());
        bool rare = false;
        for (const Economy::Drop& drop : bulk.Drops()) {
            rare = rare || drop.skinIndex == 1; // Axe | Gold, the Rare
        }
        // Ten drops give a single sound: the rare one if any drop is Rare, else the common one.
        EXPECT_EQ(Sounds(), std::vector<std::string>{rare ? "WinRare" : "WinCommon"});
        // Ends this round's game before the next Start builds another on the same folder.
        game.reset();
    }
}

} // namespace
