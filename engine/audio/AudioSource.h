#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

#include <memory>

namespace Engine {

class AudioClip;

// Plays one clip at a time through a voice of its platform's audio backend, which the scene's
// AudioOutput hands out (taken when the source is created). Settings apply at once, also to a clip that is playing. A source that is not
// active and enabled makes no sound: becoming inactive stops it and Play does nothing.
class AudioSource : public ComponentOf<AudioSource> {
public:
    AudioSource() = default;
    // The copy has the same settings and a voice of its own; it is not playing.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& Clip() const { return clip; }
    // Stops the source and sets the clip it plays next (nullptr: none).
    void SetClip(std::shared_ptr<const AudioClip> value);
    // 1 is the clip's own loudness.
    float Volume() const { return volume; }
    void SetVolume(float value);
    // Playback speed: 2 plays an octave higher and in half the time.
    float Pitch() const { return pitch; }
    void SetPitch(float value);
    // Silences the source without stopping it; the volume is kept.
    bool Mute() const { return mute; }
    void SetMute(bool value);
    // Play the clip when the source starts (before its first frame). On unless switched off.
    bool PlayOnCreation() const { return playOnCreation; }
    void SetPlayOnCreation(bool value) { playOnCreation = value; }

    // Plays the clip from its start; a source that is playing restarts.
    void Play();
    void Stop();
    bool IsPlaying() const;

    // The backend's voice of this source, made when the source is created (for backends and
    // tests); nullptr before.
    const AudioVoice* Voice() const { return voice.get(); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;

private:
    AudioVoice& EnsureVoice();

    std::unique_ptr<AudioVoice> voice;
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool mute = false;
    bool playOnCreation = true;
};

} // namespace Engine
