/*
 * Checks the player's preferences at three levels: the JSON text and its rules, the file a running
 * game keeps in its folder, and the click volume heard as a result. The JSON tests call the
 * conversion functions directly. The others start a game on a temporary folder, change a choice,
 * destroy the game and start another on the same folder, so that what the second one knows must
 * have come from disk.
 */
#include "game/preferences/Preferences.h"

#include "engine/files/Files.h"
#include "game/audio/AudioManager.h"
#include "game/data/JsonDocument.h"
#include "game/preferences/PreferencesManager.h"
#include "game/ui/SettingsUI.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

TEST(PreferencesJson, WhatIsWrittenReadsBackAndAMissingChoiceKeepsItsDefault) {
    for (bool on : {false, true}) {
        // Every choice, each alone, in both states (reduced motion also unset: the system's
        // wish holds), reads back as written.
        const Preferences written[] = {
            {.quickOpen = on},
            {.quickOpen = on, .dailyLimit = 25},
            {.quickOpen = on, .reduceMotion = on},
            {.quickOpen = on, .language = on ? "pt-BR" : "uk"},
            {.quickOpen = on, .soundVolumeChosen = on},
        };
        // Whole structs are compared, so a choice that leaks into another field fails as well as
        // one that is lost.
        for (const Preferences& preferences : written) {
            EXPECT_EQ(PreferencesFromJson(PreferencesToJson(preferences), "preferences.json"),
                      preferences);
        }
    }
    // A key that is not known is ignored rather than refused, and every field stays at its
    // default.
    EXPECT_EQ(PreferencesFromJson("{\"later\": 3}", "preferences.json"), Preferences{});
    // These are the only limits accepted; 0 means off. The next test has 12 and -10 refused.
    for (int limit : {0, 10, 25, 50, 100}) {
        const Preferences chosen{.quickOpen = true, .dailyLimit = limit};
        EXPECT_EQ(PreferencesFromJson(PreferencesToJson(chosen), "preferences.json"), chosen);
    }
    EXPECT_EQ(PreferencesFromJson("{\"quickOpen\": true}", "preferences.json").dailyLimit, 0)
        << "a file from before the limit: off";
}

// Each text breaks one rule. The expected message begins with the document name the caller passed
// in, then gives the key, where there is one, and the reason.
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
        {"{\"soundVolumeChosen\": null}",
         "preferences.json: soundVolumeChosen: must be true or false, not null"},
    };
    // Reaching the line after the call means that nothing was thrown. An exception of another type
    // is not caught here and fails the test as well.
    for (const auto& [text, message] : cases) {
        try {
            PreferencesFromJson(text, "preferences.json");
            ADD_FAILURE() << "accepted " << text;
        } catch (const DocumentError& error) {
            // The message is searched for, not compared whole, so a row may give only its
            // beginning, as the one for the limit written as a string does.
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << text << "\n"
                                                                                  << error.what();
        }
    }
}

TEST(PreferencesManagerTest, TheChoiceIsStoredBesideTheSaveAndAnUnusableFileIsKeptAside) {
    TemporaryFolder folder;
    const auto file = folder.path / "preferences.json";
    {
        // The block destroys this game before the next one opens the same folder. The static
        // getters carry no game argument, so two games alive at once would make it unclear whose
        // choice they return.
        GameFixture game(folder.path);
        game.Start();
        EXPECT_FALSE(PreferencesManager::QuickOpen());
        game.managers.preferencesManager->SetQuickOpen(true);
    }
    {
        GameFixture game(folder.path);
        // Set before Start, so that the system's wish already holds when the game comes up.
        game.scene.platform.reducedMotion = true;
        game.Start();
        EXPECT_TRUE(PreferencesManager::QuickOpen());
        // Not chosen yet: the system's wish; once chosen, the choice.
        EXPECT_TRUE(PreferencesManager::ReduceMotion());
        // The choice made is the opposite of the system's wish. Had it been true, the next start
        // could not tell a stored choice from the wish.
        game.managers.preferencesManager->SetReduceMotion(false);
    }
    {
        GameFixture game(folder.path);
        game.scene.platform.reducedMotion = true;
        game.Start();
        EXPECT_TRUE(PreferencesManager::QuickOpen());
        EXPECT_FALSE(PreferencesManager::ReduceMotion());
    }
    // Valid JSON with a value of the wrong type: the file can be parsed but not used.
    Engine::Files::WriteAtomically(file, "{\"quickOpen\": \"yes\"}");
    GameFixture game(folder.path);
    game.Start();
    // Quick open was stored as true before, so false shows that the default is back and nothing of
    // the old choice survives.
    EXPECT_FALSE(PreferencesManager::QuickOpen());
    // The refused file is kept under the added ending .bad with its text unchanged.
    EXPECT_EQ(Engine::Files::ReadAll(folder.path / "preferences.json.bad"),
              "{\"quickOpen\": \"yes\"}");
    EXPECT_TRUE(game.log.Contains("The preferences cannot be used (" + file.string() +
                                  ": quickOpen: must be true or false, not \"yes\"); kept as \"" +
                                  file.string() + ".bad\", starting afresh."))
        << testing::PrintToString(game.log.lines);
}

// The click's own volume is 0.6: the mix a new player hears. What the player hears after a
// restart is what was heard before it, a sound volume slid to exactly 1.0 included.
TEST(PreferencesManagerTest, TheSoundVolumeHeardIsTheSameAfterARestart) {
    struct Case {
        const char* name;
        std::vector<float> slides; // the sound slider's positions, in order
        bool openTab;              // the audio tab is shown first
        float heard;
    };
    const Case cases[] = {
        {"never moved", {}, false, 0.6f},
        {"the tab shown, nothing moved", {}, true, 0.6f},
        {"slid to exactly 1.0", {0.5f, 1.0f}, true, 1.0f},
        {"slid to 0.3", {0.3f}, true, 0.3f},
        {"slid to 0", {0.0f}, true, 0.0f},
    };
    // The click is added before Start, so the game comes up with it in the list, and both the
    // first game and the restarted one begin from the same volume of 0.6.
    auto startOn = [](const std::filesystem::path& folder) {
        auto game = std::make_unique<GameFixture>(folder);
        game->managers.audioManager->sounds.Add(SilentSound("UIClick", 0.6f));
        game->Start();
        return game;
    };
    auto heard = [](const GameFixture& game) {
        return game.managers.audioManager->sounds[0]->audioSource->Volume();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so that no volume chosen in an earlier row is found here.
        TemporaryFolder folder;
        {
            auto game = startOn(folder.path);
            SettingsUI& settings = *SettingsUI::instance;
            if (c.openTab) {
                settings.LoadAudioSettingsUI();
            }
            // The positions are set in order and the last one counts: 0.5 then 1.0 must be heard
            // as 1.0, not as the click's own 0.6.
            for (float position : c.slides) {
                settings.soundSlider->SetValue(position);
            }
            EXPECT_FLOAT_EQ(heard(*game), c.heard) << "before the restart";
        }
        // The first game is gone by now, so the volume can only come from what it left in the
        // folder.
        auto restarted = startOn(folder.path);
        EXPECT_FLOAT_EQ(heard(*restarted), c.heard) << "after the restart";
    }
}

} // namespace
