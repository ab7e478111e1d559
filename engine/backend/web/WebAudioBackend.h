#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"

#include <memory>

namespace Engine::Web {

// Sound in the browser, started at the player's first touch, click or key: a browser plays no
// sound before one, and opening its audio takes a while that the start need not wait for. Until
// then the voices are silent stand-ins that follow playback in game time (as in headless runs);
// the first gesture opens OpenAL (Emscripten's, over Web Audio) and moves every voice onto it
// with its clip and settings, playing again from the start what was playing (the music).
// Without a sound device the voices stay silent (one log line). One backend at a time listens:
// the newest.
class WebAudioBackend final : public AudioBackend {
public:
    // OpenAL writes its failures to `log`.
    explicit WebAudioBackend(Log log);
    ~WebAudioBackend() override;

    std::unique_ptr<AudioVoice> CreateVoice(const Clock& clock, std::string_view label) override;

    struct State;

private:
    std::shared_ptr<State> state;
};

} // namespace Engine::Web
