/*
 * Checks that the sounds and playlist of a content folder's catalog reach the running audio
 * manager, and that a bad entry stops the game with a message saying where it is. The first test
 * builds the whole game on the shipped content with a recording backend, so what was played can be
 * read back. The fixture tests instead write an edited copy of the catalog into a temporary
 * folder, then either only load it or also build a scene from it, and compare the error text. A
 * test has to write its catalog before it asks for the error.
 */
#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "game/audio/AudioManager.h"
#include "game/data/RarityManager.h"
#include "tests/engine/TestScene.h"
#include "tests/game/scene/SceneFixture.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace {

// The default catalog's sounds and playlist are loaded into the audio manager: one sound per
// entry with its clip, volume and pitch, a sound for every name the game plays, and the tracks
// in order; the playlist starts with the first track.
TEST(SceneAudio, TheSoundsAndPlaylistOfTheCatalogAreLoaded) {
    auto backend = std::make_shared<Engine::RecordingAudioBackend>();
    BuiltScene game(1280, 720, false, true,
                    [&](Engine::Platform& platform) { platform.audio = backend; });
    AudioManager& audio = *game.built.audioManager;
    const auto& entries = game.content.sounds;
    // Stops the test on a mismatch, since the loop uses the manager's index to read the catalog's
    // entries and could run past their end.
    ASSERT_EQ(audio.sounds.Count(), static_cast<int>(entries.size()));
    for (int i = 0; i < audio.sounds.Count(); ++i) {
        const Sound& sound = *audio.sounds[i];
        const SoundEntry& entry = entries[static_cast<std::size_t>(i)];
        EXPECT_EQ(sound.soundName, entry.soundName);
        ASSERT_NE(sound.audioClip, nullptr) << entry.soundName;
        EXPECT_GT(sound.audioClip->Duration(), 0) << entry.soundName;
        EXPECT_FLOAT_EQ(sound.volume, entry.volume);
        EXPECT_FLOAT_EQ(sound.pitch, entry.pitch);
        ASSERT_TRUE(sound.audioSource) << entry.soundName << " has no source after the start";
        EXPECT_EQ(sound.audioSource->Clip(), sound.audioClip);
    }
    std::vector<std::string> wanted = {"UIClick", "GameScroll"};
    const RarityManager& rarities = *game.built.rarityManager;
    for (int i = 0; i < rarities.raritys.Count(); ++i) {
        wanted.push_back(rarities.GetRairtySoundName(i));
    }
    // Looks up by name, not position, and carries on after a miss so that one run reports each
    // absent name.
    for (const std::string& name : wanted) {
        bool found = false;
        for (const auto& sound : audio.sounds) {
            found = found || sound->soundName == name;
        }
        EXPECT_TRUE(found) << "no sound named " << name;
    }
    ASSERT_EQ(audio.soundTracks.Count(), 2);
    EXPECT_EQ(audio.soundTracks[0]->Name(), "track1");
    EXPECT_EQ(audio.soundTracks[1]->Name(), "track2");
    EXPECT_GT(audio.soundTracks[0]->Duration(), 10);
    EXPECT_TRUE(audio.musicSource->IsPlaying());
    EXPECT_EQ(audio.musicSource->Clip(), audio.soundTracks[0]);

    // A screen change through a button plays the click.
    backend->ClearPlays();
    // Click also runs the frame that handles the press, so the sound is already recorded when it
    // returns. The exact count of one relies on the plays having been cleared just before.
    ASSERT_TRUE(game.Click("LoadCasesUI"));
    ASSERT_EQ(backend->Plays().size(), 1u);
    EXPECT_EQ(backend->Plays()[0].source, "UIClick");
}

// A content folder with the default catalog, its sound list edited.
class SceneContentErrors : public testing::Test {
protected:
    // The content folder's other file, as the game has it.
    void SetUp() override {
        std::filesystem::copy_file(std::string(CASEROLL_CONTENT_DIR) + "/links.json",
                                   folder.path / "links.json");
    }
    // Replaces only the two audio lists and keeps the rest of the shipped catalog. It can be
    // called repeatedly in one test: existing directories are accepted and the sound file is
    // overwritten, where a plain copy_file would throw the second time.
    void Write(const nlohmann::json& sounds, const nlohmann::json& playlist) {
        std::ifstream in(std::string(CASEROLL_CONTENT_DIR) + "/catalog.json");
        nlohmann::json catalog = nlohmann::json::parse(in);
        catalog["sounds"] = sounds;
        catalog["playlist"] = playlist;
        // The unnamed stream is closed at the end of this statement, so the catalog is complete on
        // disk before anything loads it.
        std::ofstream(folder.path / "catalog.json") << catalog.dump();
        std::filesystem::create_directories(folder.path / "sounds");
        std::filesystem::copy_file(std::string(CASEROLL_CONTENT_DIR) + "/sounds/UIClick.wav",
                                   folder.path / "sounds" / "UIClick.wav",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // The message of the content error that building the scene throws, or "" when none.
    std::string BuildError() {
        // Loading stays outside the try: an error raised here escapes and fails the test, so a
        // returned message can only come from building the scene.
        AuthoredContent content = LoadAuthoredContent(folder.path, Engine::Log());
        EngineTest::TestScene scene;
        try {
            BuildGameScene(scene, content);
        } catch (const ContentError& error) {
            return error.what();
        }
        return "";
    }
    std::string ParseError() {
        try {
            LoadAuthoredContent(folder.path, Engine::Log());
        } catch (const ContentError& error) {
            return error.what();
        }
        return "";
    }
    // A valid entry by default, as its file is the one Write copies into the folder.
    nlohmann::json Click(const char* file = "sounds/UIClick.wav") {
        return {{"name", "UIClick"}, {"file", file}, {"volume", 0.5}, {"pitch", 1}};
    }

    TemporaryFolder folder;
};

TEST_F(SceneContentErrors, AMissingSoundFileNamesTheEntryAndTheFile) {
    Write(nlohmann::json::array({Click(), Click("sounds/Nowhere.wav")}), nlohmann::json::array());
    const std::string message = BuildError();
    const std::string catalog = (folder.path / "catalog.json").string();
    // rfind with position 0 matches only at the start, so this tests a prefix. The good entry
    // comes first, hence index 1 for the bad one.
    EXPECT_EQ(message.rfind(catalog + ": sounds[1].file: ", 0), 0u) << message;
    EXPECT_NE(message.find("Nowhere.wav"), std::string::npos) << message;
}

TEST_F(SceneContentErrors, AMissingTrackNamesItsPlaceInThePlaylist) {
    Write(nlohmann::json::array({Click()}), {"sounds/UIClick.wav", "music/none.ogg"});
    const std::string message = BuildError();
    EXPECT_EQ(message.rfind((folder.path / "catalog.json").string() + ": playlist[1]: ", 0), 0u)
        << message;
    EXPECT_NE(message.find("none.ogg"), std::string::npos) << message;
}

TEST_F(SceneContentErrors, AFileThatIsNoSoundIsRefused) {
    // Names the catalog that Write has just put in the folder, so the file exists and the refusal
    // is due to its contents.
    Write(nlohmann::json::array({Click("catalog.json")}), nlohmann::json::array());
    const std::string message = BuildError();
    EXPECT_EQ(message.rfind((folder.path / "catalog.json").string() + ": sounds[0].file: ", 0), 0u)
        << message;
}

TEST_F(SceneContentErrors, SoundEntriesAreChecked) {
    struct Case {
        nlohmann::json entry;
        const char* rule;
    };
    // Each entry breaks one rule and keeps its other values acceptable, such as volume 1.5 beside
    // pitch 1. No a.wav is ever written, so these rules must be reported without needing the file.
    const Case cases[] = {
        {{{"name", "UIClick"}, {"file", "a.wav"}, {"volume", 1.5}, {"pitch", 1}},
         "sounds[0].volume: must be from 0 to 1, not 1.5"},
        {{{"name", "UIClick"}, {"file", "a.wav"}, {"volume", 1}, {"pitch", 0}},
         "sounds[0].pitch: must be from 0.1 to 3, not 0"},
        {{{"name", ""}, {"file", "a.wav"}, {"volume", 1}, {"pitch", 1}},
         "sounds[0].name: must not be empty"},
        {{{"name", "UIClick"}, {"volume", 1}, {"pitch", 1}}, "sounds[0].file: is missing"},
    };
    for (const Case& each : cases) {
        Write(nlohmann::json::array({each.entry}), nlohmann::json::array());
        EXPECT_EQ(ParseError(), (folder.path / "catalog.json").string() + ": " + each.rule);
    }
}

TEST_F(SceneContentErrors, ACatalogWithoutSoundsBuildsASilentScene) {
    std::ifstream in(std::string(CASEROLL_CONTENT_DIR) + "/catalog.json");
    nlohmann::json catalog = nlohmann::json::parse(in);
    // Removes the keys altogether, unlike the empty arrays other tests pass through Write, so both
    // loading and building must cope with their absence.
    catalog.erase("sounds");
    catalog.erase("playlist");
    std::ofstream(folder.path / "catalog.json") << catalog.dump();
    EXPECT_EQ(BuildError(), "");
}

} // namespace
