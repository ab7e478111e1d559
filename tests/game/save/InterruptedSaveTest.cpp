#include "engine/files/Files.h"
#include "game/economy/CurrencyManager.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveLoadManager.h"
#include "tests/game/GameFixture.h"

#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// In a child process: start the game on the folder and save forever, each save one unit richer
// and with one more copy of the first skin, so that a file mixing two saves would show.
[[noreturn]] void SaveForever(const std::filesystem::path& folder) {
    try {
        GameFixture game(folder);
        game.Start();
        auto& wallet = game.managers.currencyManager->normalCurrency;
        auto& copies = game.managers.caseManager->casesSaveData->at(0)->skins->at(0)->amountOwned;
        for (;;) {
            wallet += 1;
            copies += 1;
            game.managers.saveLoadManager->Save();
        }
    } catch (...) {
        ::_exit(3);
    }
}

} // namespace

TEST(InterruptedSave, AKilledSaveLeavesTheBeforeOrTheAfterStateWhole) {
    TemporaryFolder folder;
    const std::filesystem::path saveFile = folder.path / "save.dat";
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
    float lastWallet = 0;
    int kills = 0;
    int savesSeen = 0;
    for (int round = 0; round < 200; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SaveForever(folder.path);
        }
        ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself, status " << status;
        ++kills;
        if (!Engine::Files::Exists(saveFile)) {
            ASSERT_EQ(savesSeen, 0) << "the save vanished after round " << round;
            continue;
        }
        SaveData save = DecodeSaveFile(Engine::Files::ReadAll(saveFile));
        float wallet = save.currencyManagerSaveData.normalCurrency;
        int copies = save.caseManagerSaveData.casesSaveData->at(0)->skins->at(0)->amountOwned;
        EXPECT_EQ(copies, static_cast<int>(wallet) - 500) << "round " << round;
        EXPECT_GE(wallet, lastWallet) << "round " << round;
        lastWallet = wallet;
        ++savesSeen;
    }
    EXPECT_EQ(kills, 200);
    EXPECT_GT(lastWallet, 500.0f) << "no save completed between the kills";
}
