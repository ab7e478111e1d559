#include "engine/backend/openal/OpenALAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "tests/engine/TestScene.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>

namespace {

// These tests open a real OpenAL device. Unless told otherwise, OpenAL Soft uses its "null"
// output (a real mixer that writes nowhere), so they run on machines without sound hardware and
// stay quiet on those with it; ALSOFT_DRIVERS=wave with a config naming a file records them.
// The variable is put back as it was at the end of the test, so the other tests of the process
// see the environment they were started with.
class QuietOpenALDriver {
public:
    QuietOpenALDriver() {
        if (const char* given = std::getenv("ALSOFT_DRIVERS")) {
            previous = given;
        } else {
            setenv("ALSOFT_DRIVERS", "null", 1);
        }
    }
    ~QuietOpenALDriver() {
        if (!previous) {
            unsetenv("ALSOFT_DRIVERS");
        }
    }
    QuietOpenALDriver(const QuietOpenALDriver&) = delete;
    QuietOpenALDriver& operator=(const QuietOpenALDriver&) = delete;

private:
    std::optional<std::string> previous;
};

std::shared_ptr<const Engine::AudioClip> Tone(const char* name, double seconds, int channels) {
    const int rate = 22050;
    const auto frames = static_cast<std::size_t>(seconds * rate);
    std::vector<std::int16_t> samples(frames * channels);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i / channels) / rate;
        samples[i] = static_cast<std::int16_t>(12000 * std::sin(2 * M_PI * 1000 * t));
    }
    return std::make_shared<const Engine::AudioClip>(name, rate, channels, std::move(samples));
}

// Polls until the voice stops, for at most `limit`; returns how long it took.
std::chrono::milliseconds WaitUntilStopped(const Engine::AudioVoice& voice,
                                           std::chrono::milliseconds limit) {
    const auto start = std::chrono::steady_clock::now();
    while (voice.IsPlaying() && std::chrono::steady_clock::now() - start < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start);
}

TEST(OpenALAudioBackend, PlaysClipsOnARealDeviceUntilTheirEnd) {
    const QuietOpenALDriver quiet;
    auto backend = Engine::OpenALAudioBackend::Open(Engine::Log());
    ASSERT_NE(backend, nullptr) << "OpenAL could not open its output device";
    EXPECT_FALSE(backend->DeviceName().empty());

    Engine::Clock clock;
    auto voice = backend->CreateVoice(clock, "Tone");
    auto mono = Tone("mono", 0.1, 1);
    voice->SetVolume(0.5f);
    voice->SetPitch(1.0f);
    EXPECT_FALSE(voice->IsPlaying());
    voice->SetClip(mono);
    voice->PlayFromStart();
    EXPECT_TRUE(voice->IsPlaying());
    // The source stops by itself once the device has played the clip.
    WaitUntilStopped(*voice, std::chrono::seconds(5));
    EXPECT_FALSE(voice->IsPlaying());

    // Restart, mute, stop and a change of clip on a second voice sharing the buffer.
    auto other = backend->CreateVoice(clock, "Other");
    other->SetClip(mono);
    voice->SetClip(Tone("stereo", 2.0, 2));
    voice->PlayFromStart();
    voice->SetMute(true);
    voice->PlayFromStart();
    other->PlayFromStart();
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_TRUE(other->IsPlaying());
    voice->Stop();
    EXPECT_FALSE(voice->IsPlaying());
    voice->PlayFromStart();
    voice->SetClip(nullptr);
    EXPECT_FALSE(voice->IsPlaying());
    voice->PlayFromStart();
    EXPECT_FALSE(voice->IsPlaying());

    // An empty clip and out-of-range settings play nothing and fail nothing.
    voice->SetVolume(-1.0f);
    voice->SetPitch(0.0f);
    voice->SetClip(
        std::make_shared<const Engine::AudioClip>("empty", 22050, 1, std::vector<std::int16_t>{}));
    voice->PlayFromStart();
    EXPECT_FALSE(voice->IsPlaying());
}

TEST(OpenALAudioBackend, DrivesTheAudioSourcesOfItsPlatform) {
    const QuietOpenALDriver quiet;
    auto openal = Engine::OpenALAudioBackend::Open(Engine::Log());
    ASSERT_NE(openal, nullptr);

    EngineTest::TestScene scene{openal};
    auto& source = scene.CreateObject("Click").AddComponent<Engine::AudioSource>();
    source.SetClip(Tone("click", 0.05, 1));
    source.SetPlayOnCreation(false);
    scene.Start();
    EXPECT_EQ(dynamic_cast<const Engine::RecordingAudioVoice*>(source.Voice()), nullptr);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    WaitUntilStopped(*source.Voice(), std::chrono::seconds(5));
    EXPECT_FALSE(source.IsPlaying());
}

TEST(OpenALAudioBackend, WithoutADeviceLogsOneLineAndTheRecordingBackendStays) {
    const QuietOpenALDriver quiet;
    auto recording = std::make_shared<Engine::RecordingAudioBackend>();
    EngineTest::TestScene scene{recording};
    Engine::MemoryLogSink log(scene.platform.log);

    EXPECT_EQ(Engine::OpenALAudioBackend::Open(scene.platform.log, "no such device"), nullptr);

    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("\"no such device\""), std::string::npos) << log.lines[0];
    // A platform that keeps its recording backend still makes sources that work, silently.
    auto& source = scene.CreateObject("Click").AddComponent<Engine::AudioSource>();
    source.SetClip(Tone("click", 0.05, 1));
    scene.Start();
    EXPECT_EQ(recording->Plays().size(), 1u);
}

} // namespace

// Without a sound card, ALSA and OpenAL Soft print their own errors to standard error unless
// told not to; only the game's one log line may tell the player. The child process starts
// OpenAL afresh on ALSA (on a machine with a card it opens and prints nothing as well).
TEST(OpenALAudioBackendDeathTest, ASoundLibraryWithoutADevicePrintsNothingOfItsOwn) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "alsa", 1);
            Engine::OpenALAudioBackend::Open(Engine::Log(), nullptr);
            std::exit(0);
        },
        testing::ExitedWithCode(0), testing::IsEmpty());
}
