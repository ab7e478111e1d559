#include "game/preferences/Preferences.h"

#include "engine/files/Files.h"
#include "game/data/JsonDocument.h"
#include "game/preferences/PreferencesManager.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(PreferencesJson, WhatIsWrittenReadsBackAndAMissingChoiceKeepsItsDefault) {
    for (bool on : {false, true}) {
        EXPECT_EQ(PreferencesFromJson(PreferencesToJson({on}), "preferences.json").quickOpen, on);
    }
    for (const char* language : {"", "pt-BR", "uk"}) {
        const Preferences written{true, language};
        EXPECT_EQ(PreferencesFromJson(PreferencesToJson(written), "preferences.json"), written);
    }
    EXPECT_EQ(PreferencesFromJson("{\"later\": 3}", "preferences.json"), Preferences{});
}

TEST(PreferencesJson, ADocumentThatBreaksARuleIsRefusedWithWhereAndWhy) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "preferences.json: not valid JSON"},
        {"true", "preferences.json: the document must be an object"},
        {"{\"quickOpen\": 1}", "preferences.json: quickOpen: must be true or false, not 1"},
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
        game.Start();
        EXPECT_TRUE(PreferencesManager::QuickOpen());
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
