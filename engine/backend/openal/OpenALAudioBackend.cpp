#include "engine/backend/openal/OpenALAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/RecordingAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <utility>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace Engine {

namespace {

// OpenAL refuses a pitch of zero or less; this is as slow as it goes here.
constexpr float minimumPitch = 1.0f / 64.0f;

// A NaN volume fails the comparison and becomes 0, as a negative one does; values above 1 pass
// unchanged.
float SafeGain(float volume) {
    return volume > 0 ? volume : 0.0f;
}

float SafePitch(float pitch) {
    // Written as a negation so that NaN is caught too: 0.5 passes, while 0, -1 and NaN become
    // 1/64. Positive infinity gets past this test and is caught by the next.
    if (!(pitch >= minimumPitch)) {
        return minimumPitch;
    }
    return std::isfinite(pitch) ? pitch : minimumPitch;
}

std::string DeviceLabel(const char* deviceName) {
    if (deviceName == nullptr) {
        return "the default device";
    }
    std::string label = "\"";
    label += deviceName;
    label += '"';
    return label;
}

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// The signature has to match the Handler type below, variadic tail included, because ALSA calls it
// through such a pointer.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

// Without a sound device the libraries under OpenAL would print their own errors (ALSA a line
// for each step of its configuration, OpenAL Soft an "(EE)" line) before the game's one clear
// line. Both are told to keep quiet before OpenAL starts; a log level the user set is kept.
void QuietSoundLibraries() {
    // The static's initialiser runs once per process, even if several threads arrive together, so
    // later calls do nothing.
    static const bool once = [] {
        setenv("ALSOFT_LOGLEVEL", "0", 0);
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
        // OpenAL Soft loads ALSA itself; loading it first (kept for the process's life) gives
        // the instance whose error handler is set here.
        if (void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL)) {
            using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
            // Looked up by name, so ALSA is not needed at link time; without the library or the
            // symbol this step is skipped.
            if (auto setHandler =
                    reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) {
                setHandler(IgnoreAlsaError);
            }
        }
#endif
        return true;
    }();
    (void)once;
}

} // namespace

// A clip uploaded as an OpenAL buffer; it goes when the last voice that holds it lets go.
struct OpenALBuffer {
    // Keeps the context alive until the destructor's body has deleted the buffer, since members
    // are released after it.
    std::shared_ptr<OpenALAudioBackend::Device> device;
    std::shared_ptr<const AudioClip> clip;
    // 0 means there is nothing to play, and voices then stay silent.
    ALuint id = 0;

    ~OpenALBuffer() {
        if (id != 0) {
            alDeleteBuffers(1, &id);
        }
    }
};

// Owns the device and context and the state that voices share: the buffer cache, the fallback for
// silent voices and the flags that limit repeated log lines. It must be held by a shared_ptr,
// because BufferFor calls shared_from_this.
struct OpenALAudioBackend::Device : std::enable_shared_from_this<Device> {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    Log log;
    RecordingAudioBackend fallback;
    bool reportedNoSource = false;
    bool reportedBufferFailure = false;
    // Keyed by clip; the buffer keeps its clip alive, so a live entry's address is never reused.
    std::unordered_map<const AudioClip*, std::weak_ptr<OpenALBuffer>> buffers;

    // The order matters: a context must not be current when it is destroyed, and a device can
    // close only once its contexts are gone. Another context that has become current is left
    // alone. The null checks serve an Open that failed halfway.
    ~Device() {
        if (alcGetCurrentContext() == context) {
            alcMakeContextCurrent(nullptr);
        }
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        if (device != nullptr) {
            alcCloseDevice(device);
        }
    }

    // Returns the clip's live buffer or uploads a new one; the clip must not be null, the result
    // never is. The cache is weak because buffers own the Device, so strong entries would form a
    // cycle that is never freed.
    std::shared_ptr<OpenALBuffer> BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        if (auto cached = buffers[clip.get()].lock()) {
            return cached;
        }
        // Sweeps only on a miss; this also removes the empty entry that the lookup above has just
        // made for this clip.
        std::erase_if(buffers, [](const auto& entry) { return entry.second.expired(); });
        auto buffer = std::make_shared<OpenALBuffer>();
        buffer->device = shared_from_this();
        buffer->clip = clip;
        if (clip->FrameCount() == 0) {
            return buffer;
        }
        // Clears any error left by earlier calls, so that the checks below see only their own.
        alGetError();
        alGenBuffers(1, &buffer->id);
        if (alGetError() == AL_NO_ERROR) {
            const ALenum format = clip->Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
            // The size is in bytes: 2000 samples of 16 bits make 4000.
            alBufferData(buffer->id, format, clip->Samples().data(),
                         static_cast<ALsizei>(clip->Samples().size() * sizeof(std::int16_t)),
                         clip->SampleRate());
        }
        if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
            if (!reportedBufferFailure) {
                reportedBufferFailure = true;
                log.Write("OpenAL could not load the audio clip " + clip->Name() + " (error " +
                          std::to_string(error) + "); it stays silent.");
            }
            // The buffer exists although its data was refused, so it is deleted here; id 0 then
            // keeps the destructor from deleting it again.
            if (alIsBuffer(buffer->id)) {
                alDeleteBuffers(1, &buffer->id);
            }
            buffer->id = 0;
        }
        // A buffer whose upload was refused is cached too, so the upload is not repeated while
        // some voice holds it.
        buffers[clip.get()] = buffer;
        return buffer;
    }
};

namespace {

class OpenALVoice final : public AudioVoice {
public:
    OpenALVoice(std::shared_ptr<OpenALAudioBackend::Device> owner, ALuint sourceId)
        : device(std::move(owner)), source(sourceId) {
        // Placed relative to the listener, at distance zero, so moving the listener does not
        // change the sound.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0, 0, 0);
        alSourcei(source, AL_LOOPING, AL_FALSE);
        ApplyGain();
    }
    ~OpenALVoice() override {
        // Deleting the source frees its buffer, which goes after it (member order).
        alDeleteSources(1, &source);
    }

    void SetClip(std::shared_ptr<const AudioClip> clip) override {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        buffer = clip ? device->BufferFor(clip) : nullptr;
        if (buffer && buffer->id != 0) {
            alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer->id));
        }
    }
    void SetVolume(float value) override {
        volume = value;
        ApplyGain();
    }
    void SetPitch(float pitch) override { alSourcef(source, AL_PITCH, SafePitch(pitch)); }
    void SetMute(bool value) override {
        // Sources are told every frame; each change of a source's gain costs the browser.
        if (value == mute) {
            return;
        }
        mute = value;
        ApplyGain();
    }
    void PlayFromStart() override {
        if (!buffer || buffer->id == 0) {
            alSourceStop(source);
            return;
        }
        alSourceRewind(source);
        alSourcePlay(source);
    }
    void Stop() override { alSourceStop(source); }
    bool IsPlaying() const override {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

private:
    void ApplyGain() { alSourcef(source, AL_GAIN, mute ? 0.0f : SafeGain(volume)); }

    std::shared_ptr<OpenALAudioBackend::Device> device;
    std::shared_ptr<OpenALBuffer> buffer;
    ALuint source;
    float volume = 1;
    bool mute = false;
};

} // namespace

std::shared_ptr<OpenALAudioBackend> OpenALAudioBackend::Open(const Log& log,
                                                             const char* deviceName) {
    QuietSoundLibraries();
    auto device = std::make_shared<Device>();
    device->log = log;
    device->device = alcOpenDevice(deviceName);
    if (device->device == nullptr) {
        log.Write("No audio device: OpenAL could not open " + DeviceLabel(deviceName) +
                  "; audio stays silent.");
        return nullptr;
    }
    device->context = alcCreateContext(device->device, nullptr);
    if (device->context == nullptr || alcMakeContextCurrent(device->context) == ALC_FALSE) {
        log.Write("No audio device: OpenAL could not make a context on " + DeviceLabel(deviceName) +
                  "; audio stays silent.");
        // Drops the only reference to the Device, whose destructor closes what was opened so far.
        return nullptr;
    }
    return std::make_shared<OpenALAudioBackend>(std::move(device));
}

OpenALAudioBackend::OpenALAudioBackend(std::shared_ptr<Device> openDevice)
    : device(std::move(openDevice)) {}

OpenALAudioBackend::~OpenALAudioBackend() = default;

std::unique_ptr<AudioVoice> OpenALAudioBackend::CreateVoice(const Clock& clock,
                                                            std::string_view label) {
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        if (!device->reportedNoSource) {
            device->reportedNoSource = true;
            device->log.Write("OpenAL has no more sources; further audio sources stay silent.");
        }
        // This voice follows playback on the given clock, which an OpenAL voice has no need of.
        return device->fallback.CreateVoice(clock, label);
    }
    return std::make_unique<OpenALVoice>(device, source);
}

std::string OpenALAudioBackend::DeviceName() const {
    const ALCchar* name = alcGetString(device->device, ALC_DEVICE_SPECIFIER);
    return name != nullptr ? name : "";
}

} // namespace Engine
