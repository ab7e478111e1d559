/*
 * Hands out voices that can swap the backend beneath them: those made before the sound starts play
 * on a silent one and are moved to OpenAL when the page calls engine_sound_start. The constructor
 * puts its State where Listening() finds it and then asks the page to watch for a gesture. The
 * backend and its voices share the State, so it lives until the last of them is gone. The voices
 * are listed there by raw pointer, which is why each adds itself when made and removes itself when
 * destroyed.
 */
#include "engine/backend/web/WebAudioBackend.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/backend/openal/OpenALAudioBackend.h"

#include <algorithm>
#include <emscripten.h>
#include <string>
#include <vector>

// In WebLibrary.js.
extern "C" {
void engine_sound_pace();
void engine_sound_at_gesture();
}

namespace Engine::Web {

namespace {
// Declared ahead because State lists pointers to voices, while the voice's own code needs the
// whole State.
class LateVoice;
}

struct WebAudioBackend::State {
    Log log;
    RecordingAudioBackend silent;
    std::shared_ptr<OpenALAudioBackend> sound;
    // Set once a start was tried, even if OpenAL did not open; `sound` is null in that case, so a
    // new voice tests both.
    bool started = false;
    std::vector<LateVoice*> voices;
};

namespace {

// A voice that plays through the silent stand-in until the sound starts, then through OpenAL.
class LateVoice final : public AudioVoice {
public:
    // The parameter `state` has been moved from by the time `current` is made, hence
    // `this->state`. `current` must also stay declared after `state` and `label`, since members
    // are initialized in that order.
    LateVoice(std::shared_ptr<WebAudioBackend::State> state, const Clock& clock,
              std::string_view label)
        : state(std::move(state)), clock(clock), label(label),
          current(this->state->started && this->state->sound
                      ? this->state->sound->CreateVoice(clock, label)
                      : this->state->silent.CreateVoice(clock, label)) {
        this->state->voices.push_back(this);
    }

    ~LateVoice() override {
        auto& voices = state->voices;
        voices.erase(std::remove(voices.begin(), voices.end(), this), voices.end());
    }

    LateVoice(const LateVoice&) = delete;
    LateVoice& operator=(const LateVoice&) = delete;

    // Each setter keeps its value besides passing it on, because MoveTo has to repeat it to the
    // new voice. A new setting needs the same treatment.
    void SetClip(std::shared_ptr<const AudioClip> value) override {
        clip = value;
        current->SetClip(std::move(value));
    }
    void SetVolume(float value) override {
        volume = value;
        current->SetVolume(value);
    }
    void SetPitch(float value) override {
        pitch = value;
        current->SetPitch(value);
    }
    void SetMute(bool value) override {
        mute = value;
        current->SetMute(value);
    }
    void PlayFromStart() override { current->PlayFromStart(); }
    void Stop() override { current->Stop(); }
    bool IsPlaying() const override { return current->IsPlaying(); }

    // Onto the real backend, with everything the source has told the voice.
    void MoveTo(OpenALAudioBackend& sound) {
        std::unique_ptr<AudioVoice> moved = sound.CreateVoice(clock, label);
        moved->SetClip(clip);
        moved->SetVolume(volume);
        moved->SetPitch(pitch);
        moved->SetMute(mute);
        // Asked of the old voice before it is replaced: a sound that has already ended in silence
        // is not played again. The settings come first, so playback begins with the right clip and
        // volume.
        if (current->IsPlaying()) {
            moved->PlayFromStart();
        }
        current = std::move(moved);
    }

private:
    std::shared_ptr<WebAudioBackend::State> state;
    // Only a reference, used again in MoveTo, so the clock must outlive the voice.
    const Clock& clock;
    std::string label;
    std::unique_ptr<AudioVoice> current;
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool mute = false;
};

// The backend the next gesture starts.
std::weak_ptr<WebAudioBackend::State>& Listening() {
    static std::weak_ptr<WebAudioBackend::State> listening;
    return listening;
}

// Moves the voices onto OpenAL, once.
void Start(WebAudioBackend::State& state) {
    if (state.started) {
        return;
    }
    // Set before opening, so a failed start is not tried again at a later gesture.
    state.started = true;
    engine_sound_pace();
    state.sound = OpenALAudioBackend::Open(state.log);
    if (state.sound == nullptr) {
        return;
    }
    // A copy: moving a voice may not add or remove voices, but the list is the voices' own.
    std::vector<LateVoice*> voices = state.voices;
    for (LateVoice* voice : voices) {
        voice->MoveTo(*state.sound);
    }
}

} // namespace

WebAudioBackend::WebAudioBackend(Log log) : state(std::make_shared<State>()) {
    state->log = std::move(log);
    Listening() = state;
    engine_sound_at_gesture();
}

WebAudioBackend::~WebAudioBackend() = default;

std::unique_ptr<AudioVoice> WebAudioBackend::CreateVoice(const Clock& clock,
                                                         std::string_view label) {
    return std::make_unique<LateVoice>(state, clock, label);
}

} // namespace Engine::Web

// Called from the page (WebLibrary.js) in the player's first gesture.
extern "C" EMSCRIPTEN_KEEPALIVE void engine_sound_start() {
    // The pointer is weak, so a gesture after the State is gone does nothing. While Start runs,
    // the lock keeps the State alive.
    if (auto state = Engine::Web::Listening().lock()) {
        Engine::Web::Start(*state);
    }
}
