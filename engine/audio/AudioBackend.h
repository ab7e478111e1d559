#pragma once

#include <memory>
#include <string_view>

namespace Engine {

class AudioClip;
class Clock;

// One playing channel of a backend, owned by one audio source. It holds the source's settings
// as the source hands them over; the backend decides what playing means.
class AudioVoice {
public:
    virtual ~AudioVoice() = default;

    // Stops the voice and makes `clip` (nullptr: none) the one it plays next.
    virtual void SetClip(std::shared_ptr<const AudioClip> clip) = 0;
    virtual void SetVolume(float volume) = 0;
    virtual void SetPitch(float pitch) = 0;
    // A muted voice keeps playing, silently; its volume is kept for when it is unmuted.
    virtual void SetMute(bool mute) = 0;
    // Plays the clip from its start; a voice that is playing restarts. Without a clip it plays
    // nothing.
    virtual void PlayFromStart() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
};

// Makes voices; a scene's audio sources take theirs from its platform's backend. Voices keep
// what they need of their backend alive, so a backend that is replaced leaves them working.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // A new voice for one source. `clock` is the game time of the source's scene, which must
    // outlive the voice; `label` names the source (its object's name) for backends that record.
    virtual std::unique_ptr<AudioVoice> CreateVoice(const Clock& clock, std::string_view label) = 0;
};

} // namespace Engine
