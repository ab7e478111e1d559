/*
 * Checks the audio manager's sound effects, playlist, switches and saved volumes by reading back
 * what a recording backend was asked to play, with no audible output. AudioScene builds the
 * manager with known sounds, and the fixture inherits it, so a test can also build further scenes
 * of its own. Tests add tracks or change sounds first, then call Start(), then step frames with
 * Run(). Because each step is 1/60 s, a recorded game time converts to an exact frame number, and
 * whole play histories can be compared by clip, frame and mute state.
 */
#include "game/audio/AudioManager.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Scene.h"
#include "game/save/SaveData.h"
#include "game/save/SaveLoadManager.h"
#include "game/scene/GameScene.h"
#include "tests/engine/TestScene.h"
#include "tests/engine/audio/TestClips.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

using Engine::AudioSource;
using Engine::RecordingAudioVoice;

// The clip takes the sound's name unless clipName is given. A separate clip name lets a test tell
// apart two sounds that share one soundName, since the play history reports clips.
std::shared_ptr<Sound> MakeSound(std::string name, double seconds, float volume, float pitch,
                                 std::string clipName = "") {
    auto sound = std::make_shared<Sound>();
    // Must stay ahead of the next line, which moves name away and leaves nothing reliable to name
    // the clip with.
    sound->audioClip = SilentClip(clipName.empty() ? name : clipName, seconds);
    sound->soundName = std::move(name);
    sound->volume = volume;
    sound->pitch = pitch;
    return sound;
}

// A scene with the save file manager, an authored music source (volume 0.7) and the audio
// manager, run in fixed 1/60 s steps, playing through a recording backend.
struct AudioScene {
    // Declared before scene because members are initialised in declaration order and scene is
    // constructed from this pointer.
    std::shared_ptr<Engine::RecordingAudioBackend> backend =
        std::make_shared<Engine::RecordingAudioBackend>();
    EngineTest::TestScene scene{backend};
    AudioManager* manager = nullptr;
    AudioSource* music = nullptr;

    AudioScene() {
        scene.UseFixedStep(1.0f / 60.0f, 1);
        // Registered as the game registers it, so that the start-up, missing the other managers,
        // stops before it writes a save of its own.
        RegisterSaveSections(scene.CreateObject("SaveLoadManager").AddComponent<SaveLoadManager>());
        music = &scene.CreateObject("Music").AddComponent<AudioSource>();
        music->SetVolume(0.7f);
        // The source must not start by itself, so that the plays recorded for "Music" are those
        // the playlist asked for.
        music->SetPlayOnCreation(false);
        manager = &scene.CreateObject("AudioManager").AddComponent<AudioManager>();
        manager->musicSource = *music;
        // The order matters: tests address these by index, 0 for UIClick, 1 for GameScroll and 2
        // for Rare, and expect the mix 0.8, 0.3, 0.6 in that order.
        manager->sounds.Add(MakeSound("UIClick", 0.1, 0.8f, 1.0f));
        manager->sounds.Add(MakeSound("GameScroll", 0.05, 0.3f, 1.2f));
        manager->sounds.Add(MakeSound("Rare", 0.5, 0.6f, 0.9f));
    }

    // Starts the scene and hands the manager a new save's section, as the save file manager
    // does at start-up.
    void Start() {
        // The sources are made during the scene's start, so sounds and tracks have to be in place
        // before this call. The section loaded afterwards has sound and music on, which overrides
        // any section a test loaded earlier; a test that needs its own saved state from the first
        // frame calls scene.Start() directly.
        scene.Start();
        SaveData save;
        save.audioManagerSaveData = manager->DefaultSaveData();
        manager->LoadSaveData(save);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            scene.Frame();
        }
    }
    // Fills the playlist from lengths in seconds. A length of 0 adds an entry without a clip, yet
    // still uses up a number: {0.25, 0, 0.25} gives track0, a null entry and track2, so a clip's
    // name tells its position.
    void SetTracks(std::initializer_list<double> seconds) {
        int index = 0;
        for (double length : seconds) {
            manager->soundTracks.Add(
                length > 0 ? SilentClip("track" + std::to_string(index), length) : nullptr);
            ++index;
        }
    }

    // One play reduced to what tests compare: the clip, the frame it began on and whether it was
    // muted at that moment. Later mute changes do not alter it.
    struct Heard {
        std::string clip;
        int frame;
        bool muted;
        friend bool operator==(const Heard&, const Heard&) = default;
    };
    // Splits the history by the name of the playing source. The music source's object is called
    // "Music" and each sound's source carries the sound's name, so a sound named "Music" would be
    // counted on the wrong side.
    std::vector<Heard> Plays(bool ofMusic) const {
        std::vector<Heard> heard;
        for (const auto& play : backend->Plays()) {
            if ((play.source == "Music") == ofMusic) {
                // Rounding, not truncating, keeps a time just under a step, such as 0.4999 s, on
                // frame 30 instead of 29.
                heard.push_back({play.clip->Name(),
                                 static_cast<int>(std::lround(play.gameTime * 60)), play.muted});
            }
        }
        return heard;
    }
    std::vector<std::string> SoundClips() const {
        std::vector<std::string> clips;
        for (const Heard& heard : Plays(false)) {
            clips.push_back(heard.clip);
        }
        return clips;
    }
    std::vector<std::string> MusicClips() const {
        std::vector<std::string> clips;
        for (const Heard& heard : Plays(true)) {
            clips.push_back(heard.clip);
        }
        return clips;
    }
    // Gives access to what reached the backend, as opposed to what the source component holds. The
    // cast throws std::bad_cast if the scene plays through some other backend.
    static const RecordingAudioVoice& VoiceOf(const AudioSource& source) {
        return dynamic_cast<const RecordingAudioVoice&>(*source.Voice());
    }
    // The index is the position in manager->sounds. Valid only after the scene has started, since
    // the source is assigned then.
    const AudioSource& SourceOf(int sound) const {
        return manager->sounds[sound]->audioSource.Required();
    }
};

// Both bases have a member called Run, as testing::Test declares a private one. The using
// declaration picks the frame-stepping one; without it the tests' calls would be ambiguous.
class AudioManagerTest : public ::testing::Test, public AudioScene {
protected:
    using AudioScene::Run;
};

// Three frames pass before the final check, so a source that began playing on creation or in an
// early update would show up in the history.
TEST_F(AudioManagerTest, StartUpMakesOneQuietSourcePerSoundUnderASoundsObject) {
    Start();
    Run(3);
    ASSERT_EQ(AudioManager::instance.Get(), manager);

    Engine::SceneObject* soundsObject = manager->Object().FindChild("Sounds");
    ASSERT_NE(soundsObject, nullptr);
    ASSERT_EQ(soundsObject->ChildCount(), 3u);
    for (int i = 0; i < 3; ++i) {
        const Sound& sound = *manager->sounds[i];
        Engine::SceneObject& child = soundsObject->Child(i);
        EXPECT_EQ(child.Name(), sound.soundName);
        auto* source = child.GetComponent<AudioSource>();
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(sound.audioSource.Get(), source);
        EXPECT_EQ(VoiceOf(*source).Clip(), sound.audioClip);
        EXPECT_FLOAT_EQ(VoiceOf(*source).Volume(), sound.volume);
        EXPECT_FLOAT_EQ(VoiceOf(*source).Pitch(), sound.pitch);
        EXPECT_FALSE(source->PlayOnCreation());
    }
    EXPECT_TRUE(SoundClips().empty());
}

TEST_F(AudioManagerTest, ANewSaveHasEverythingOnAndTheMusicSourcesOwnVolume) {
    Start();
    SaveData loaded;
    // Each of these differs from a new save's value, so defaults copied from the current fields
    // would be noticed.
    loaded.audioManagerSaveData = {false, false, 0.2f, 0.3f};
    manager->LoadSaveData(loaded);

    AudioManager::ClassSaveData fresh = manager->DefaultSaveData();
    EXPECT_TRUE(fresh.soundOn);
    EXPECT_TRUE(fresh.musicOn);
    EXPECT_FLOAT_EQ(fresh.soundVolume, 1.0f);
    EXPECT_FLOAT_EQ(fresh.musicVolume, 0.7f);
    // Taking the default touches no field.
    EXPECT_FALSE(manager->soundOn);
    EXPECT_FALSE(manager->musicOn);
    EXPECT_FLOAT_EQ(manager->soundVolume, 0.2f);
    EXPECT_FLOAT_EQ(manager->musicVolume, 0.3f);

    // The saved volumes replace the music source's, but a new save still gets its own.
    EXPECT_FLOAT_EQ(VoiceOf(*music).Volume(), 0.3f);
    // This changes the source's current volume too, so the 0.7 expected next has to be the volume
    // the source was authored with, not the one it has now.
    manager->UpdateMusicVolume(0.45f);
    EXPECT_FLOAT_EQ(manager->DefaultSaveData().musicVolume, 0.7f);
}

TEST_F(AudioManagerTest, PlaySoundRestartsTheExactlyNamedSoundOnlyWhileSoundIsOn) {
    Start();
    // Matching is exact: a difference in case or a trailing space is enough to find nothing, and
    // an unknown name is ignored without a failure.
    for (const char* name : {"uiclick", "UIClick ", "Missing", ""}) {
        manager->PlaySound(name);
    }
    EXPECT_TRUE(SoundClips().empty());

    manager->PlaySound("Rare");
    Run(20);
    manager->PlaySound("Rare");
    // Rare lasts 0.5 s / 0.9 = 34 frames: the restart keeps it going past the first end.
    Run(20);
    EXPECT_TRUE(SourceOf(2).IsPlaying());
    // The second request adds a play of its own at frame 20. That one lasts until about frame 54,
    // which is why the source is still playing at frame 40.
    ASSERT_EQ(Plays(false), (std::vector<Heard>{{"Rare", 0, false}, {"Rare", 20, false}}));
    EXPECT_FLOAT_EQ(backend->Plays().back().volume, 0.6f);
    EXPECT_FLOAT_EQ(backend->Plays().back().pitch, 0.9f);

    // Switching sound off refuses new requests but lets what plays go on.
    manager->soundOn = false;
    for (const char* name : {"UIClick", "GameScroll", "Rare"}) {
        manager->PlaySound(name);
    }
    EXPECT_EQ(SoundClips().size(), 2u);
    EXPECT_TRUE(SourceOf(2).IsPlaying());
}

TEST_F(AudioManagerTest, OfTwoSoundsWithOneNameOnlyTheFirstEverPlays) {
    // Inserted before Start() so that it gets a source as well; it becomes index 1 and moves
    // GameScroll and Rare up by one.
    manager->sounds.Insert(1, MakeSound("UIClick", 0.1, 1.0f, 1.0f, "second click"));
    Start();
    for (int i = 0; i < 3; ++i) {
        manager->PlaySound("UIClick");
        Run(10);
    }
    EXPECT_EQ(SoundClips(), (std::vector<std::string>{"UIClick", "UIClick", "UIClick"}));
    EXPECT_FALSE(SourceOf(1).IsPlaying());
}

// PlaySound refuses while soundOn is false, so a click requested through it has to come before the
// flip when switching off and after it when switching on.
TEST_F(AudioManagerTest, ToggleSoundClicksWhileSoundIsOnBothWays) {
    Start();
    manager->ToggleSound();
    EXPECT_FALSE(manager->soundOn);
    EXPECT_EQ(SoundClips(), std::vector<std::string>{"UIClick"});

    Run(10);
    manager->ToggleSound();
    EXPECT_TRUE(manager->soundOn);
    EXPECT_EQ(Plays(false), (std::vector<Heard>{{"UIClick", 0, false}, {"UIClick", 10, false}}));
}

TEST_F(AudioManagerTest, ToggleMusicFlipsTheFlagAndClicksOnlyWithSoundOn) {
    Start();
    manager->ToggleMusic();
    EXPECT_FALSE(manager->musicOn);
    EXPECT_EQ(SoundClips().size(), 1u);

    manager->soundOn = false;
    // With sound off the flag still flips, but the count of plays stays at one.
    manager->ToggleMusic();
    EXPECT_TRUE(manager->musicOn);
    EXPECT_EQ(SoundClips().size(), 1u);
}

TEST_F(AudioManagerTest, VolumeSettersReplaceTheSourcesVolumes) {
    Start();
    // One value overwrites the whole mix: 0.8, 0.3 and 0.6 all become 0.5. GameScroll is therefore
    // recorded at 0.5 below, not at its authored 0.3.
    manager->UpdateSoundVolume(0.5f);
    EXPECT_FLOAT_EQ(manager->soundVolume, 0.5f);
    for (int i = 0; i < manager->sounds.Count(); ++i) {
        EXPECT_FLOAT_EQ(SourceOf(i).Volume(), 0.5f);
        EXPECT_FLOAT_EQ(VoiceOf(SourceOf(i)).Volume(), 0.5f);
    }
    EXPECT_FLOAT_EQ(music->Volume(), 0.7f);
    manager->PlaySound("GameScroll");
    EXPECT_FLOAT_EQ(backend->Plays().back().volume, 0.5f);

    manager->UpdateMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(manager->musicVolume, 0.25f);
    EXPECT_FLOAT_EQ(VoiceOf(*music).Volume(), 0.25f);
    EXPECT_FLOAT_EQ(SourceOf(0).Volume(), 0.5f);
}

TEST_F(AudioManagerTest, LoadSaveDataSetsTheFourSettingsAndAppliesTheVolumes) {
    Start();
    SaveData loaded;
    // The order is sound on, music on, sound volume, music volume.
    loaded.audioManagerSaveData = {false, false, 0.1f, 0.2f};
    manager->LoadSaveData(loaded);

    EXPECT_FALSE(manager->soundOn);
    EXPECT_FALSE(manager->musicOn);
    EXPECT_FLOAT_EQ(manager->soundVolume, 0.1f);
    EXPECT_FLOAT_EQ(manager->musicVolume, 0.2f);
    EXPECT_FLOAT_EQ(manager->classSaveData.musicVolume, 0.2f);
    for (int i = 0; i < manager->sounds.Count(); ++i) {
        EXPECT_FLOAT_EQ(VoiceOf(SourceOf(i)).Volume(), 0.1f);
    }
    EXPECT_FLOAT_EQ(VoiceOf(*music).Volume(), 0.2f);
    // No frame has run since the load, so loading itself has to mute the voice.
    EXPECT_TRUE(VoiceOf(*music).Muted());
    // A new save still gets the music source's own volume.
    EXPECT_FLOAT_EQ(manager->DefaultSaveData().musicVolume, 0.7f);

    // Written straight to the field, so GetSaveData has to collect the live settings; it both
    // returns them and stores them in classSaveData.
    manager->soundOn = true;
    AudioManager::ClassSaveData written = manager->GetSaveData();
    EXPECT_TRUE(written.soundOn);
    EXPECT_TRUE(manager->classSaveData.soundOn);
    EXPECT_FLOAT_EQ(written.soundVolume, 0.1f);
}

// The section may come before the sources exist or after: either way the saved volumes are
// heard, clamped to 0 to 1, NaN as a new save's value; a new save's sound volume keeps the
// sounds' own mix. The settings keep what the save holds.
TEST_F(AudioManagerTest, SavedVolumesAreAppliedAtStartUpInEitherOrder) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float sound, music;
        std::vector<float> soundSources; // every sound's source
        float musicSource;
    };
    // For example, 1.5 is clamped to 1, which counts as a new save's sound volume, so the sources
    // stay at 0.8, 0.3 and 0.6 while the music goes to 1. A saved 0.25 instead replaces every
    // source's volume. NaN gives the same sound mix, but the music falls back to its authored 0.7.
    const Case cases[] = {
        {0.25f, 0.25f, {0.25f, 0.25f, 0.25f}, 0.25f}, {1.0f, 1.0f, {0.8f, 0.3f, 0.6f}, 1.0f},
        {1.5f, 1.5f, {0.8f, 0.3f, 0.6f}, 1.0f},       {-2.0f, -2.0f, {0.0f, 0.0f, 0.0f}, 0.0f},
        {nan, nan, {0.8f, 0.3f, 0.6f}, 0.7f},         {0.0f, 0.0f, {0.0f, 0.0f, 0.0f}, 0.0f},
    };
    for (bool loadedFirst : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.sound) + (loadedFirst ? ", loaded first" : ""));
            // A scene per case, because applying a volume overwrites the authored mix that the
            // next case relies on.
            AudioScene fresh;
            SaveData saved;
            saved.audioManagerSaveData = {true, true, c.sound, c.music};
            if (loadedFirst) {
                fresh.manager->LoadSaveData(saved);
                fresh.scene.Start();
            } else {
                fresh.scene.Start();
                fresh.manager->LoadSaveData(saved);
            }
            for (int i = 0; i < fresh.manager->sounds.Count(); ++i) {
                EXPECT_FLOAT_EQ(VoiceOf(fresh.SourceOf(i)).Volume(), c.soundSources[i]);
            }
            EXPECT_FLOAT_EQ(VoiceOf(*fresh.music).Volume(), c.musicSource);
            EXPECT_FLOAT_EQ(fresh.manager->AppliedMusicVolume(), c.musicSource);
            const AudioManager::ClassSaveData kept = fresh.manager->GetSaveData();
            // Compared by bits because NaN is unequal to itself. It also shows that 1.5 and -2 are
            // kept as saved, and clamped only where they are applied.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(kept.soundVolume),
                      std::bit_cast<std::uint32_t>(c.sound));
            EXPECT_EQ(std::bit_cast<std::uint32_t>(kept.musicVolume),
                      std::bit_cast<std::uint32_t>(c.music));
        }
    }
}

TEST_F(AudioManagerTest, MusicSavedOffStartsMuted) {
    SetTracks({1.0});
    SaveData saved;
    saved.audioManagerSaveData = {true, false, 1.0f, 0.5f};
    manager->LoadSaveData(saved);
    // Not the helper Start(), which would load a default section with music on. With the setting
    // loaded before the start, even the first track begins muted.
    scene.Start();
    Run(1);
    ASSERT_EQ(Plays(true).size(), 1u);
    EXPECT_TRUE(Plays(true)[0].muted);
}

TEST_F(AudioManagerTest, ThePlaylistPlaysInOrderAndWrapsAround) {
    // 30, 15 and 12 frames long.
    SetTracks({0.5, 0.25, 0.2});
    Start();
    // One round is 57 frames, so the second begins there. At 110 frames the last track, begun at
    // 102, has not yet reached its end at 114.
    Run(110);
    EXPECT_EQ(Plays(true), (std::vector<Heard>{{"track0", 0, false},
                                               {"track1", 30, false},
                                               {"track2", 45, false},
                                               {"track0", 57, false},
                                               {"track1", 87, false},
                                               {"track2", 102, false}}));
}

TEST_F(AudioManagerTest, APlaylistOfOneTrackRepeatsIt) {
    SetTracks({0.25});
    Start();
    // The next repeat would come at frame 45, just outside the run.
    Run(40);
    EXPECT_EQ(
        Plays(true),
        (std::vector<Heard>{{"track0", 0, false}, {"track0", 15, false}, {"track0", 30, false}}));
}

// track0 ends at frame 15, where the entry without a clip uses up one check, so track2 begins at
// 16 and not 15. It ends at 31, and the wrap to track0 costs no extra frame.
TEST_F(AudioManagerTest, ATrackWithoutClipIsSkippedAtTheNextCheck) {
    SetTracks({0.25, 0, 0.25});
    Start();
    Run(35);
    EXPECT_EQ(
        Plays(true),
        (std::vector<Heard>{{"track0", 0, false}, {"track2", 16, false}, {"track0", 31, false}}));
}

TEST_F(AudioManagerTest, AnEmptyPlaylistEndsTheTaskAndLeavesSoundsAlone) {
    Start();
    Run(5);
    EXPECT_TRUE(MusicClips().empty());
    // The playlist task is over, not merely waiting, so a track added after this point would have
    // no running task to pick it up.
    EXPECT_EQ(scene.Tasks().RunningCount(manager->Object()), 0u);
    manager->PlaySound("UIClick");
    EXPECT_EQ(SoundClips(), std::vector<std::string>{"UIClick"});
}

TEST_F(AudioManagerTest, MusicOffMutesWhileThePlaylistGoesOn) {
    SetTracks({0.25, 0.25});
    Start();
    manager->musicOn = false;
    // 31 frames are needed to include the play that begins at frame 30.
    Run(31);
    EXPECT_TRUE(VoiceOf(*music).Muted());
    EXPECT_TRUE(music->IsPlaying());
    // The first track began before any frame had muted it.
    EXPECT_EQ(Plays(true), (std::vector<Heard>{
                               {"track0", 0, false}, {"track1", 15, true}, {"track0", 30, true}}));

    // Switched on again, the current track goes on audibly from where it is.
    manager->musicOn = true;
    // The flag is set directly, so a frame has to pass for the manager to carry it over to the
    // voice. The play count staying at three shows that unmuting restarts nothing.
    Run(1);
    EXPECT_FALSE(VoiceOf(*music).Muted());
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(MusicClips().size(), 3u);
}

// The manager made first remains the instance. The second one still builds its own "Sounds" object
// under itself, although the helper Start() hands a save section only to the first.
TEST_F(AudioManagerTest, ASecondManagerIsNotTheInstanceButStillMakesItsSources) {
    auto& second = scene.CreateObject("Second").AddComponent<AudioManager>();
    second.musicSource = *music;
    second.sounds.Add(MakeSound("Other", 0.1, 1.0f, 1.0f));
    Start();
    EXPECT_EQ(AudioManager::instance.Get(), manager);
    Engine::SceneObject* sounds = second.Object().FindChild("Sounds");
    ASSERT_NE(sounds, nullptr);
    EXPECT_NE(sounds->FindChild("Other"), nullptr);
    EXPECT_NE(second.sounds[0]->audioSource.Get(), nullptr);
}

} // namespace
