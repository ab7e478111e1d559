#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// Plays through OpenAL: one OpenAL source per voice, non-positional, with its own gain and
// pitch; a muted voice has gain 0; clips become OpenAL buffers, uploaded once and shared while
// some voice holds the clip. One OpenAL backend at a time: opening it makes its context the
// process's current one.
class OpenALAudioBackend final : public AudioBackend {
public:
    struct Device;

    // Opens `deviceName` (nullptr: the default output device). When there is no device, or no
    // context can be made on it, writes one line to `log` and returns nullptr. Later failures
    // go to `log` too.
    static std::shared_ptr<OpenALAudioBackend> Open(const Log& log,
                                                    const char* deviceName = nullptr);

    explicit OpenALAudioBackend(std::shared_ptr<Device> device);
    ~OpenALAudioBackend() override;

    // When OpenAL cannot make another source, logs one line (once) and hands out a silent
    // recording voice instead.
    std::unique_ptr<AudioVoice> CreateVoice(const Clock& clock, std::string_view label) override;

    // The name OpenAL gives the open device.
    std::string DeviceName() const;

private:
    std::shared_ptr<Device> device;
};

} // namespace Engine
