/*
 * Holds the program's current audio backend in one function-local static that is never null: it
 * starts as a recording backend, and setting nullptr installs a fresh one.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/backend/headless/RecordingAudioBackend.h"

#include <utility>

namespace Engine {

namespace {
std::shared_ptr<AudioBackend>& CurrentSlot() {
    static std::shared_ptr<AudioBackend> current = std::make_shared<RecordingAudioBackend>();
    return current;
}
} // namespace

AudioBackend& CurrentAudioBackend() {
    return *CurrentSlot();
}

std::shared_ptr<AudioBackend> CurrentAudioBackendShared() {
    return CurrentSlot();
}

void SetCurrentAudioBackend(std::shared_ptr<AudioBackend> backend) {
    CurrentSlot() = backend ? std::move(backend) : std::make_shared<RecordingAudioBackend>();
}

AudioBackendScope::AudioBackendScope(std::shared_ptr<AudioBackend> backend)
    : previous(CurrentAudioBackendShared()) {
    // The initialiser has already saved the old backend for the destructor, so nested scopes must
    // end in reverse order.
    SetCurrentAudioBackend(std::move(backend));
}

AudioBackendScope::~AudioBackendScope() {
    SetCurrentAudioBackend(std::move(previous));
}

} // namespace Engine
