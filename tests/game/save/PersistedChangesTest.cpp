// Changes of persisted state that write the save file at once, checked on the file itself.
#include "engine/audio/AudioBackend.h"
#include "engine/files/Files.h"
#include "game/audio/AudioManager.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveLoadManager.h"
#include "game/services/ADManager.h"
#include "tests/game/GameFixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// A backend whose voices note, each time they play, whether advertisements were removed yet.
class FlagWatchingBackend : public Engine::AudioBackend {
public:
    class Voice : public Engine::AudioVoice {
    public:
        explicit Voice(std::vector<bool>& seen) : seen(seen) {}
        void SetClip(std::shared_ptr<const Engine::AudioClip>) override {}
        void SetVolume(float) override {}
        void SetPitch(float) override {}
        void SetMute(bool) override {}
        void PlayFromStart() override {
            // Reads the flag at the moment of the play, through the manager's static instance, so
            // the recorded value tells whether the click came before or after the flag was set.
            seen.push_back(ADManager::instance->removedAdvertisements);
        }
        void Stop() override {}
        bool IsPlaying() const override { return false; }

    private:
        // Refers to the backend's own vector, so the backend must outlive its voices.
        std::vector<bool>& seen;
    };

    std::unique_ptr<Engine::AudioVoice> CreateVoice(const Engine::Clock&,
                                                    std::string_view) override {
        return std::make_unique<Voice>(flagAtEachPlay);
    }

    std::vector<bool> flagAtEachPlay;
};

class PersistedChangesTest : public ::testing::Test {
protected:
    PersistedChangesTest() {
        // Added before Start, so the click sound is already in the list when the managers start
        // up. Its play is what the backend records.
        game->managers.audioManager->sounds.Add(SilentSound("UIClick"));
        game->Start();
    }

    SaveData OnDisk() const {
        // Decodes the file anew at each call, so the checks see what was written and not what the
        // managers hold in memory.
        return DecodeSaveFile(Engine::Files::ReadAll(folder.path / "save.dat"));
    }

    // The order of these members matters: the game's initializer uses the folder and the backend,
    // so both must be built before it, and they are destroyed after it.
    TemporaryFolder folder;
    std::shared_ptr<FlagWatchingBackend> backend = std::make_shared<FlagWatchingBackend>();
    std::unique_ptr<GameFixture> game =
        std::make_unique<GameFixture>(folder.path, SmallContent(), backend);
};

} // namespace

TEST_F(PersistedChangesTest, EveryAudioSettingIsWrittenAtOnce) {
    AudioManager& audio = *game->managers.audioManager;
    struct Case {
        const char* name;
        std::function<void()> change;
        AudioManager::ClassSaveData expected;
    };
    // The rows run in order on one game and build on each other: each expects all four settings,
    // including those changed by earlier rows. After "sound volume" the 0.25 stays in the rows
    // below, so a write that dropped another setting would show.
    const Case cases[] = {
        {"sound off", [&] { audio.ToggleSound(); }, {false, true, 1.0f, 0.8f}},
        {"music off", [&] { audio.ToggleMusic(); }, {false, false, 1.0f, 0.8f}},
        {"sound volume", [&] { audio.UpdateSoundVolume(0.25f); }, {false, false, 0.25f, 0.8f}},
        {"music volume", [&] { audio.UpdateMusicVolume(0.4f); }, {false, false, 0.25f, 0.4f}},
        {"sound on", [&] { audio.ToggleSound(); }, {true, false, 0.25f, 0.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        AudioManager::ClassSaveData written = OnDisk().audioManagerSaveData;
        EXPECT_EQ(written.soundOn, c.expected.soundOn);
        EXPECT_EQ(written.musicOn, c.expected.musicOn);
        EXPECT_EQ(written.soundVolume, c.expected.soundVolume);
        EXPECT_EQ(written.musicVolume, c.expected.musicVolume);
    }
}

TEST_F(PersistedChangesTest, RemovingAdvertisementsClicksFirstThenSavesAndLasts) {
    game->managers.adManager->RemoveAdvertisements();
    // One play, with the flag still false: the click comes before the change. Setting the flag
    // first would record true here.
    EXPECT_EQ(backend->flagAtEachPlay, std::vector<bool>{false});
    EXPECT_TRUE(OnDisk().adManagerSaveData.removedAdvertisements);

    // The first game is gone before the second starts on the same folder, so the flag can reach
    // the new managers just through the file.
    game.reset();
    GameFixture restarted(folder.path);
    restarted.Start();
    EXPECT_TRUE(restarted.managers.adManager->removedAdvertisements);
}

TEST_F(PersistedChangesTest, WithSoundOffRemovingAdvertisementsStillSavesSilently) {
    // Set on the field and not through ToggleSound, so this step does not save by itself. The 12
    // below is likewise changed in memory alone, and finding it on disk shows that
    // RemoveAdvertisements wrote the manager's current state.
    game->managers.audioManager->soundOn = false;
    game->managers.adManager->playedGames = 12;
    game->managers.adManager->RemoveAdvertisements();
    EXPECT_TRUE(backend->flagAtEachPlay.empty());
    SaveData written = OnDisk();
    EXPECT_TRUE(written.adManagerSaveData.removedAdvertisements);
    EXPECT_EQ(written.adManagerSaveData.playedGames, 12);
}
