#include "game/preferences/Preferences.h"

#include "engine/files/Files.h"
#include "game/data/JsonDocument.h"
#include "game/preferences/PreferencesManager.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(PreferencesJson, WhatIsWrittenReadsBackAndAMissingChoiceKeepsItsDefault) {
    for (bool on : {false, true}) {
        Preferences chosen;
        chosen.quickOpen = on;
        EXPECT_EQ(PreferencesFromJson(PreferencesToJson(chosen), "preferences.json").quickOpen, on);
    }
    // Reduced motion unset (the system's wish holds), off and on.
    for (std::optional<bool> reduce :
         {std::optional<bool>{}, std::optional<bool>{false}, std::optional<bool>{true}}) {
        const Preferences chosen{.quickOpen = true, .reduceMotion = reduce};
        EXPECT_EQ(PreferencesFromJson(PreferencesToJson(chosen), "preferences.json"), chosen);
    }
    for (const char* language : {"", "pt-BR", "uk"}) {
        const Preferences written{.quickOpen = true, .language = language};
        EXPECT_EQ(PreferencesFromJson(PreferencesToJson(written), "preferences.json"), written);
    }
    EXPECT_EQ(PreferencesFromJson("{\"later\": 3}", "preferences.json"), Preferences{});
    for (int limit : {0, 10, 25, 50, 100}) {
        const Preferences chosen{.quickOpen = true, .dailyLimit = limit};
        EXPECT_EQ(PreferencesFromJson(PreferencesToJson(chosen), "preferences.json"), chosen);
    }
    EXPECT_EQ(PreferencesFromJson("{\"quickOpen\": true}", "preferences.json").dailyLimit, 0)
        << "a file from before the limit: off";
}

TEST(PreferencesJson, ADocumentThatBreaksARuleIsRefusedWithWhereAndWhy) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "preferences.json: not valid JSON"},
        {"true", "preferences.json: the document must be an object"},
        {"{\"quickOpen\": 1}", "preferences.json: quickOpen: must be true or false, not 1"},
        {"{\"dailyLimit\": 12}",
         "preferences.json: dailyLimit: must be 0 (off), 10, 25, 50 or 100, not 12"},
        {"{\"dailyLimit\": -10}",
         "preferences.json: dailyLimit: must be 0 (off), 10, 25, 50 or 100, not -10"},
        {"{\"dailyLimit\": \"10\"}", "preferences.json: dailyLimit: "},
        {"{\"reduceMotion\": null}",
         "preferences.json: reduceMotion: must be true or false, not null"},
        {"{\"language\": 7}", "preferences.json: language: must be"},
        {"{\"language\": \"../ru\"}", "preferences.json: language: must be a language tag"},
    };
    for (const auto& [text, message] : cases) {
        try {
            PreferencesFromJson(text, "preferences.json");
            ADD_FAILURE() << "accepted " << text;
        } catch (const DocumentError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << text << "\n"
                                                                                  << error.what();
        }
    }
}

TEST(PreferencesManagerTest, TheChoiceIsStoredBesideTheSaveAndAnUnusableFileIsKeptAside) {
    TemporaryFolder folder;
    const auto file = folder.path / "preferences.json";
    {
        GameFixture game(folder.path);
        game.Start();
        EXPECT_FALSE(PreferencesManager::QuickOpen());
        game.managers.preferencesManager->SetQuickOpen(true);
    }
    {
        GameFixture game(folder.path);
        game.scene.platform.reducedMotion = true;
        game.Start();
        EXPECT_TRUE(PreferencesManager::QuickOpen());
        // Not chosen yet: the system's wish; once chosen, the choice.
        EXPECT_TRUE(PreferencesManager::ReduceMotion());
        game.managers.preferencesManager->SetReduceMotion(false);
    }
    {
        GameFixture game(folder.path);
        game.scene.platform.reducedMotion = true;
        game.Start();
        EXPECT_TRUE(PreferencesManager::QuickOpen());
        EXPECT_FALSE(PreferencesManager::ReduceMotion());
    }
    Engine::Files::WriteAtomically(file, "{\"quickOpen\": \"yes\"}");
    GameFixture game(folder.path);
    game.Start();
    EXPECT_FALSE(PreferencesManager::QuickOpen());
    EXPECT_EQ(Engine::Files::ReadAll(folder.path / "preferences.json.bad"),
              "{\"quickOpen\": \"yes\"}");
    EXPECT_TRUE(game.log.Contains("The preferences cannot be used (" + file.string() +
                                  ": quickOpen: must be true or false, not \"yes\"); kept as \"" +
                                  file.string() + ".bad\", starting afresh."))
        << testing::PrintToString(game.log.lines);
}

} // namespace
