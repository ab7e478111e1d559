/*
 * Keeps a source's settings in its own fields and passes them on to a voice once there is one, so
 * the setters work before creation as well as after. EnsureVoice makes the voice on first need and
 * hands it the stored settings; Stop and IsPlaying never make one.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioOutput.h"
#include "engine/core/Scene.h"

namespace Engine {

// The voice is left out, so the copy starts with none and gets its own from EnsureVoice.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf(other), clip(other.clip), volume(other.volume), pitch(other.pitch),
      mute(other.mute), playOnCreation(other.playOnCreation) {}

AudioSource::~AudioSource() = default;

void AudioSource::SetClip(std::shared_ptr<const AudioClip> value) {
    clip = std::move(value);
    if (voice) {
        voice->SetClip(clip);
    }
}

void AudioSource::SetVolume(float value) {
    volume = value;
    if (voice) {
        voice->SetVolume(volume);
    }
}

void AudioSource::SetPitch(float value) {
    pitch = value;
    if (voice) {
        voice->SetPitch(pitch);
    }
}

void AudioSource::SetMute(bool value) {
    mute = value;
    if (voice) {
        voice->SetMute(mute);
    }
}

void AudioSource::Play() {
    // OnDisable stops only what is already playing, so a later Play has to be refused here.
    if (!IsActiveAndEnabled()) {
        return;
    }
    EnsureVoice().PlayFromStart();
}

void AudioSource::Stop() {
    if (voice) {
        voice->Stop();
    }
}

bool AudioSource::IsPlaying() const {
    return voice && voice->IsPlaying();
}

void AudioSource::OnCreate() {
    EnsureVoice();
}

void AudioSource::OnStart() {
    if (playOnCreation) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

AudioVoice& AudioSource::EnsureVoice() {
    if (!voice) {
        voice = GetScene().System<AudioOutput>().CreateVoice(GetScene().Time(), Object().Name());
        voice->SetVolume(volume);
        voice->SetPitch(pitch);
        voice->SetMute(mute);
        voice->SetClip(clip);
    }
    return *voice;
}

} // namespace Engine
