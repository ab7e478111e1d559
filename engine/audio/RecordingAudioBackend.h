#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioClip;
class Clock;

// One play that made a sound: the voice had a clip when it was played.
struct AudioPlayRecord {
    std::string source; // the voice's label: the name of the source's object
    std::shared_ptr<const AudioClip> clip;
    float volume = 0;
    float pitch = 0;
    bool muted = false;
    double gameTime = 0; // game time of the scene when the play started
};

// A voice of the recording backend. It plays nothing, but follows playback in game time: a
// clip consumes pitch × game time, so it ends once Duration() / pitch seconds of game time have
// passed. With a fixed time step that is exact to the frame. A pitch of zero or less (or not a
// number) holds the clip still.
class RecordingAudioVoice final : public AudioVoice {
public:
    void SetClip(std::shared_ptr<const AudioClip> clip) override;
    void SetVolume(float volume) override { volume_ = volume; }
    void SetPitch(float pitch) override;
    void SetMute(bool mute) override { muted = mute; }
    void PlayFromStart() override;
    void Stop() override { playing = false; }
    bool IsPlaying() const override;

    const std::string& Label() const { return label; }
    const std::shared_ptr<const AudioClip>& Clip() const { return clip; }
    float Volume() const { return volume_; }
    float Pitch() const { return pitch_; }
    bool Muted() const { return muted; }
    // Seconds of the clip played so far (at pitch 1), while it plays.
    double Position() const;

private:
    friend class RecordingAudioBackend;
    struct Journal;

    RecordingAudioVoice(std::shared_ptr<Journal> journal, const Clock& clock,
                        std::string_view label);
    double Rate() const { return pitch_ > 0 ? pitch_ : 0.0; }
    // Folds the time played since the last mark into the position.
    void Settle();

    std::shared_ptr<Journal> journal;
    const Clock* clock;
    std::string label;
    std::shared_ptr<const AudioClip> clip;
    float volume_ = 1;
    float pitch_ = 1;
    bool muted = false;
    bool playing = false;
    double position = 0;
    double mark = 0;
};

// The null backend of tests and headless runs: it plays nothing and records every play, in
// order, with the voice's label, clip, volume, pitch and mute flag.
class RecordingAudioBackend final : public AudioBackend {
public:
    RecordingAudioBackend();

    std::unique_ptr<AudioVoice> CreateVoice(const Clock& clock, std::string_view label) override;

    const std::vector<AudioPlayRecord>& Plays() const;
    void ClearPlays();

private:
    std::shared_ptr<RecordingAudioVoice::Journal> journal;
};

} // namespace Engine
