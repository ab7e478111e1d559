/*
 * Checks the skin locks at two levels. The document tests turn locks into JSON and back, then feed
 * in broken texts and compare the refusal messages. The manager test runs one game after another
 * on the same folder, so a lock set in one run has to come back from disk in the next. It ends
 * with a file the reader refuses, which must be moved aside while the game starts without locks.
 */
#include "game/economy/SkinLocks.h"

#include "engine/files/Files.h"
#include "game/data/JsonDocument.h"
#include "game/economy/CaseManager.h"
#include "game/economy/LocksManager.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(SkinLocksJson, WhatIsWrittenReadsBackTheSame) {
    SkinLocks locks;
    EXPECT_EQ(SkinLocksFromJson(SkinLocksToJson(locks), "locks.json"), locks);
    // The quotes in the name make the writer escape them, or the text would not read back.
    locks.SetLocked("Vault", "Axe | \"Gold\"", true);
    locks.SetLocked("Crate", "Bow | Dusk", true);
    locks.SetLocked("Crate", "Blade | Dawn", true);
    // Unlocking has to undo the lock above, so only the Vault and Bow | Dusk entries remain to be
    // compared.
    locks.SetLocked("Crate", "Blade | Dawn", false);
    EXPECT_EQ(SkinLocksFromJson(SkinLocksToJson(locks), "locks.json"), locks);
    EXPECT_TRUE(locks.IsLocked("Vault", "Axe | \"Gold\""));
    EXPECT_FALSE(locks.IsLocked("Crate", "Blade | Dawn"));
    EXPECT_FALSE(locks.IsLocked("Vault", "Bow | Dusk")) << "a lock is the skin's in its case";
    // An unknown key such as "later" is ignored, and an empty list equals default locks.
    EXPECT_EQ(SkinLocksFromJson(R"({"locked": [], "later": 1})", "locks.json"), SkinLocks{});
}

TEST(SkinLocksJson, ADocumentThatBreaksARuleIsRefusedWithWhereAndWhy) {
    // Positions in the messages count from 0, so a repeated pair is reported at its second entry,
    // locked[1].
    const std::pair<const char*, const char*> cases[] = {
        {"", "locks.json: not valid JSON"},
        {"[]", "locks.json: the document must be an object"},
        {"{}", "locks.json: locked: is missing"},
        {R"({"locked": {}})", "locks.json: locked: must be a list"},
        {R"({"locked": [{"case": "C"}]})", "locks.json: locked[0].skin: is missing"},
        {R"({"locked": [{"case": "C", "skin": 3}]})",
         "locks.json: locked[0].skin: must be a string"},
        {R"({"locked": [{"case": "", "skin": "S"}]})",
         "locks.json: locked[0].case: must not be empty"},
        {R"({"locked": [{"case": "C", "skin": "S"}, {"case": "C", "skin": "S"}]})",
         "locks.json: locked[1]: \"S\" of \"C\" is listed twice"},
    };
    for (const auto& [text, message] : cases) {
        try {
            SkinLocksFromJson(text, "locks.json");
            ADD_FAILURE() << "accepted " << text;
        } catch (const DocumentError& error) {
            // A substring match, so the error may carry more text around the expected part.
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << text << "\n"
                                                                                  << error.what();
        }
    }
}

// The small catalog once sorted: Crate (Bow | Dusk, Blade | Dawn), Vault (Axe | Ash, Axe | Gold,
// Axe | Oak).
TEST(LocksManagerTest, LocksGoByNameOutliveARestartAndAnUnusableFileIsKeptAside) {
    // Outlives every game below and so stands for the disk between runs.
    TemporaryFolder folder;
    const auto file = folder.path / LocksManager::fileName;
    {
        GameFixture game(folder.path);
        game.Start();
        EXPECT_FALSE(LocksManager::Locked(1, 1));
        game.managers.locksManager->SetLocked(1, 1, true);
        game.managers.locksManager->SetLocked(0, 0, true);
        game.managers.locksManager->SetLocked(0, 0, false);
        // The Vault's three skins have indexes 0 to 2, so 3 is the first one past the end.
        EXPECT_THROW(game.managers.locksManager->SetLocked(1, 3, true), std::out_of_range);
    }
    {
        GameFixture game(folder.path);
        game.Start();
        // The index checks below mean nothing if the catalog sorts differently, so stop here in
        // that case.
        ASSERT_EQ(game.managers.caseManager->casesData[1]->skins[1]->skinName, "Axe | Gold");
        EXPECT_TRUE(LocksManager::Locked(1, 1));
        EXPECT_FALSE(LocksManager::Locked(0, 0));
        EXPECT_FALSE(LocksManager::Locked(1, 0));
    }
    // A catalog with a new case before the Vault still finds the lock by its names.
    {
        AuthoredContent grown = SmallContent();
        grown.cases.Insert(0, MakeCase("Attic", {MakeSkin("Axe | Gold", 1, 0)}, 5));
        GameFixture game(folder.path, grown);
        game.Start();
        const CaseList& cases = game.managers.caseManager->casesData;
        // Indexes have shifted, so every skin is visited and judged by name; exactly one may be
        // locked.
        for (int c = 0; c < cases.Count(); ++c) {
            for (int s = 0; s < cases[c]->skins.Count(); ++s) {
                // The Attic's own Axe | Gold is another skin.
                EXPECT_EQ(LocksManager::Locked(c, s),
                          cases[c]->caseName == "Vault" &&
                              cases[c]->skins[s]->skinName == "Axe | Gold")
                    << cases[c]->caseName << " " << cases[c]->skins[s]->skinName;
            }
        }
    }

    Engine::Files::WriteAtomically(file, R"({"locked": [{"case": "Vault"}]})");
    GameFixture game(folder.path);
    game.Start();
    // This same skin was locked in the second run, so the refused file contributes nothing.
    EXPECT_FALSE(LocksManager::Locked(1, 1));
    EXPECT_EQ(Engine::Files::ReadAll(folder.path / "locks.json.bad"),
              R"({"locked": [{"case": "Vault"}]})");
    EXPECT_TRUE(game.log.Contains("The skin locks cannot be used (" + file.string() +
                                  ": locked[0].skin: is missing); kept as \"" + file.string() +
                                  ".bad\", starting afresh."))
        << testing::PrintToString(game.log.lines);
}

} // namespace
