#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"

#include <memory>

namespace Engine::Web {

// Sound in the browser, started late. Until Start() the voices are silent stand-ins that follow
// playback in game time (as in headless runs); Start() opens OpenAL (Emscripten's, over Web
// Audio) and moves every voice onto it with its clip and settings, playing again from the start
// what was playing (the music). The page starts it once the first frame is drawn, so that
// decoding the music does not hold the first frame back. A browser keeps sound off until the
// player's first touch, click or key: the sound starts with that.
class WebAudioBackend final : public AudioBackend {
public:
    // OpenAL writes its failures to `log`.
    explicit WebAudioBackend(Log log);
    ~WebAudioBackend() override;

    std::unique_ptr<AudioVoice> CreateVoice(const Clock& clock, std::string_view label) override;

    // Moves the voices onto OpenAL; without a sound device they stay silent (one log line).
    // Later calls do nothing.
    void Start();
    bool Started() const;

    struct State;

private:
    std::shared_ptr<State> state;
};

} // namespace Engine::Web
