#include "engine/files/Files.h"
#include "game/economy/CaseManager.h"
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

// In a child process: start the game on the folder, say so on `ready`, and save forever, each
// save one unit richer and with one more copy of the first skin, so that a file mixing two saves
// would show.
[[noreturn]] void SaveForever(const std::filesystem::path& folder, int ready) {
    try {
        GameFixture game(folder);
        game.Start();
        const char started = 1;
        if (::write(ready, &started, 1) != 1) {
            ::_exit(4);
        }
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
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            SaveForever(folder.path, ready[1]);
        }
        ::close(ready[1]);
        // The kill falls at a random moment of the saving, not of the start-up.
        char started = 0;
        ASSERT_EQ(::read(ready[0], &started, 1), 1) << "the child did not start, round " << round;
        ::close(ready[0]);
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
