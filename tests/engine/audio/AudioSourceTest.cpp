/*
 * Checks when an audio source starts, stops and restarts, and which settings reach its voice,
 * without any sound output. A recording backend notes each started play with its clip, settings
 * and game time, while the scene is stepped by hand in frames of 1/60 s. Most tests follow one
 * order: create and set up the source, start the scene, play, run frames, then read the source
 * state and the recorded plays. Lengths are checked to the exact frame, one before the end and one
 * at it. The last test uses two backends to show which one a source belongs to.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Scene.h"
#include "tests/engine/TestScene.h"
#include "tests/engine/audio/TestClips.h"

#include <gtest/gtest.h>

namespace {

using Engine::AudioSource;
using Engine::RecordingAudioVoice;

// The backend is declared before the scene because the scene is built from it, and members are
// initialised in declaration order.
class AudioSourceTest : public ::testing::Test {
protected:
    std::shared_ptr<Engine::RecordingAudioBackend> backend =
        std::make_shared<Engine::RecordingAudioBackend>();
    EngineTest::TestScene scene{backend};

    // A fixed step ties game time to the number of frames run rather than to the wall clock, so
    // results do not depend on machine speed.
    AudioSourceTest() { scene.UseFixedStep(1.0f / 60.0f, 1); }

    // Turns off play on creation, so the recorded plays of such a source come from explicit Play
    // calls. Call it before the scene starts or, while it runs, before the next frame.
    AudioSource& MakeSource(const char* name, std::shared_ptr<const Engine::AudioClip> clip) {
        auto& source = scene.CreateObject(name).AddComponent<AudioSource>();
        source.SetClip(std::move(clip));
        source.SetPlayOnCreation(false);
        return source;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            scene.Frame();
        }
    }
    // The source must have a voice, as the pointer is dereferenced unchecked. A voice of another
    // backend type makes the reference cast throw std::bad_cast.
    static const RecordingAudioVoice& VoiceOf(const AudioSource& source) {
        return dynamic_cast<const RecordingAudioVoice&>(*source.Voice());
    }
    // Rounds because summed float steps may land just under the exact time: 0.49999 s must still
    // be frame 30, not 29.
    int FrameOf(const Engine::AudioPlayRecord& play) const {
        return static_cast<int>(std::lround(play.gameTime * 60));
    }
};

TEST_F(AudioSourceTest, PlayRecordsTheSourceWithItsSettingsAndRestartsAPlayingSource) {
    auto clip = SilentClip("coin", 1.0);
    AudioSource& source = MakeSource("Coin", clip);
    source.SetVolume(0.4f);
    source.SetPitch(1.25f);
    scene.Start();
    EXPECT_TRUE(backend->Plays().empty());

    source.Play();
    Run(30);
    ASSERT_TRUE(source.IsPlaying());
    source.Play();

    ASSERT_EQ(backend->Plays().size(), 2u);
    for (const auto& play : backend->Plays()) {
        EXPECT_EQ(play.source, "Coin");
        // Compares pointers, so it must be the very same clip object and not an equal one.
        EXPECT_EQ(play.clip, clip);
        EXPECT_FLOAT_EQ(play.volume, 0.4f);
        EXPECT_FLOAT_EQ(play.pitch, 1.25f);
        EXPECT_FALSE(play.muted);
    }
    EXPECT_EQ(FrameOf(backend->Plays()[0]), 0);
    EXPECT_EQ(FrameOf(backend->Plays()[1]), 30);
    // From the restart the whole clip plays again: 1 s at pitch 1.25 is 48 frames.
    Run(47);
    // Proves the restart: 77 frames after the first Play, a source that had merely carried on
    // would have ended at frame 48.
    EXPECT_TRUE(source.IsPlaying());
    Run(1);
    EXPECT_FALSE(source.IsPlaying());
}

// The frame count is seconds / pitch / timeScale * 60. For example, 0.5 s at pitch 0.5 and scale 1
// gives 60, and 1 s at pitch 2 gives 30.
struct Duration {
    double seconds;
    float pitch;
    float timeScale;
    int frames; // frames of 1/60 s until the source stops
};

// Adds only the parameter interface, because the fixture already derives from Test and
// TestWithParam would bring in a second copy of it.
class PlaybackLength : public AudioSourceTest, public ::testing::WithParamInterface<Duration> {};

TEST_P(PlaybackLength, EndsAfterTheClipsDurationOfGameTime) {
    const Duration& d = GetParam();
    AudioSource& source = MakeSource("Tick", SilentClip("tick", d.seconds));
    source.SetPitch(d.pitch);
    scene.Time().SetTimeScale(d.timeScale);
    scene.Start();
    source.Play();
    // Stops one frame short, so the two checks together pin the exact frame where playback ends.
    Run(d.frames - 1);
    EXPECT_TRUE(source.IsPlaying());
    Run(1);
    EXPECT_FALSE(source.IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaybackLength,
                         ::testing::Values(Duration{1.0, 1, 1, 60}, Duration{0.25, 1, 1, 15},
                                           Duration{1.0, 2, 1, 30}, Duration{0.5, 0.5f, 1, 60},
                                           Duration{0.5, 1, 0.5f, 60}),
                         [](const auto& info) {
                             const Duration& d = info.param;
                             // Whole numbers keep decimal points out of the test name: 0.5 s at
                             // pitch 1 and half time scale becomes 500ms_pitch100_scale50.
                             return std::to_string(std::lround(d.seconds * 1000)) + "ms_pitch" +
                                    std::to_string(std::lround(d.pitch * 100)) + "_scale" +
                                    std::to_string(std::lround(d.timeScale * 100));
                         });

// The first 30 frames use up half of the clip at pitch 1, so playback lasts 45 frames in all.
// Applying the new pitch to the whole clip would end it at frame 30.
TEST_F(AudioSourceTest, APitchChangeWhilePlayingSpeedsUpOnlyWhatIsLeft) {
    AudioSource& source = MakeSource("Tick", SilentClip("tick", 1.0));
    scene.Start();
    source.Play();
    Run(30);
    source.SetPitch(2);
    // Half a second of clip is left; at pitch 2 that lasts 15 frames.
    Run(14);
    EXPECT_TRUE(source.IsPlaying());
    Run(1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, StopAndANewClipEndPlaybackAndAPlayWithoutClipPlaysNothing) {
    auto first = SilentClip("first", 1.0);
    auto second = SilentClip("second", 1.0);
    AudioSource& source = MakeSource("Music", first);
    scene.Start();

    source.Play();
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    // Changing the clip ends playback and does not start the new one; that takes another Play.
    source.SetClip(second);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    source.SetClip(nullptr);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());

    // Four Play calls but three records: the one made without a clip leaves no trace.
    ASSERT_EQ(backend->Plays().size(), 3u);
    EXPECT_EQ(backend->Plays()[0].clip, first);
    EXPECT_EQ(backend->Plays()[1].clip, first);
    EXPECT_EQ(backend->Plays()[2].clip, second);
}

// Mute and volume are separate settings. A muted source still plays through its clip and is
// recorded, flagged as muted at the moment it started.
TEST_F(AudioSourceTest, MuteSilencesWithoutStoppingAndKeepsTheVolume) {
    AudioSource& source = MakeSource("Music", SilentClip("track", 1.0));
    source.SetVolume(0.6f);
    scene.Start();
    source.SetMute(true);
    source.Play();
    Run(10);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(VoiceOf(source).Muted());
    EXPECT_TRUE(backend->Plays().at(0).muted);

    source.SetMute(false);
    source.SetVolume(0.3f);
    EXPECT_FALSE(VoiceOf(source).Muted());
    EXPECT_FLOAT_EQ(VoiceOf(source).Volume(), 0.3f);
    EXPECT_TRUE(source.IsPlaying());
    // Unmuting lets the running play be heard again and does not start a second one.
    EXPECT_EQ(backend->Plays().size(), 1u);
}

// The flag takes effect when the source starts, not when it is added, which leaves the caller time
// to set the clip, the volume or the flag itself.
TEST_F(AudioSourceTest, PlaysOnCreationWhenStartedUnlessSwitchedOffRightAfterBeingAdded) {
    auto clip = SilentClip("theme", 1.0);
    // Built before the scene starts, with the flag left on: plays once the scene starts, with
    // the settings given after it was added.
    auto& authored = scene.CreateObject("Authored").AddComponent<AudioSource>();
    authored.SetClip(clip);
    authored.SetVolume(0.5f);
    EXPECT_TRUE(backend->Plays().empty());
    scene.Start();
    // Start alone triggers the play; no frame has run yet.
    ASSERT_EQ(backend->Plays().size(), 1u);
    EXPECT_EQ(backend->Plays()[0].source, "Authored");
    EXPECT_FLOAT_EQ(backend->Plays()[0].volume, 0.5f);

    // Added while the scene runs and switched off at once: never plays by itself.
    auto& quiet = scene.CreateObject("Quiet").AddComponent<AudioSource>();
    quiet.SetClip(clip);
    quiet.SetPlayOnCreation(false);
    // And one left on: starts before its first frame.
    auto& loud = scene.CreateObject("Loud").AddComponent<AudioSource>();
    loud.SetClip(clip);
    Run(2);
    // One more record than before, so only one of the two new sources started by itself.
    ASSERT_EQ(backend->Plays().size(), 2u);
    EXPECT_EQ(backend->Plays()[1].source, "Loud");
    EXPECT_FALSE(quiet.IsPlaying());
}

// Covers both ways of being switched off: an inactive object and a disabled component.
// Deactivating also stops a play in progress.
TEST_F(AudioSourceTest, AnInactiveSourceIsStoppedAndDoesNotPlay) {
    AudioSource& source = MakeSource("Button", SilentClip("click", 1.0));
    scene.Start();
    source.Play();
    source.Object().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    // The object is made active again first, so that the disabled component is the only thing that
    // can block the next Play.
    source.Object().SetActive(true);
    source.SetEnabled(false);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    // Of three Play calls only the first is recorded, and becoming active again did not replay the
    // clip.
    EXPECT_EQ(backend->Plays().size(), 1u);
}

// Settings are copied but playback is not: the copy is silent although the original was playing
// when it was made.
TEST_F(AudioSourceTest, ACopiedSourceHasItsOwnVoiceWithTheSameSettings) {
    auto clip = SilentClip("click", 1.0);
    AudioSource& original = MakeSource("Button", clip);
    original.SetVolume(0.2f);
    original.SetPitch(1.5f);
    original.SetMute(true);
    scene.Start();
    original.Play();

    Engine::SceneObject& copyObject = scene.Copy(original.Object(), nullptr);
    copyObject.SetName("Copy");
    auto* copy = copyObject.GetComponent<AudioSource>();
    ASSERT_NE(copy, nullptr);
    // Separate voices are what allow stopping the copy below without ending the original.
    ASSERT_NE(copy->Voice(), original.Voice());
    EXPECT_FALSE(copy->IsPlaying());
    EXPECT_EQ(VoiceOf(*copy).Clip(), clip);
    EXPECT_FLOAT_EQ(VoiceOf(*copy).Volume(), 0.2f);
    EXPECT_FLOAT_EQ(VoiceOf(*copy).Pitch(), 1.5f);
    EXPECT_TRUE(VoiceOf(*copy).Muted());

    copy->Stop();
    EXPECT_TRUE(original.IsPlaying());
}

TEST(AudioBackendSelection, SourcesKeepTheBackendTheyWereCreatedWith) {
    auto first = std::make_shared<Engine::RecordingAudioBackend>();
    auto second = std::make_shared<Engine::RecordingAudioBackend>();
    EngineTest::TestScene scene{first};
    auto& early = scene.CreateObject("Early").AddComponent<AudioSource>();
    early.SetClip(SilentClip("a", 1.0));
    early.SetPlayOnCreation(false);
    scene.Start();
    // The platform's backend replaced: new sources take the new one, old ones keep theirs.
    scene.platform.audio = second;
    auto& late = scene.CreateObject("Late").AddComponent<AudioSource>();
    late.SetClip(SilentClip("b", 1.0));
    late.SetPlayOnCreation(false);
    // Played after the swap on purpose: the record must still land in the first backend, which
    // shows that the choice was made when the source was added and not at Play.
    early.Play();
    late.Play();
    ASSERT_EQ(first->Plays().size(), 1u);
    EXPECT_EQ(first->Plays()[0].source, "Early");
    ASSERT_EQ(second->Plays().size(), 1u);
    EXPECT_EQ(second->Plays()[0].source, "Late");
}

} // namespace
