#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <string_view>

namespace Engine {

class AudioBackend;
class AudioVoice;
class Clock;
class Scene;

// Where the audio sources of one scene take their voices: the backend that `backend` holds when
// a voice is made (the platform's slot, which must outlive the scene), so sources made after the
// backend is replaced take the new one and the others keep theirs.
class AudioOutput : public Component {
public:
    static constexpr const char* systemName = "audio output";
    // Made by Scene::AddSystem; it plugs nothing into the frame.
    explicit AudioOutput(const std::shared_ptr<AudioBackend>& backend) : backend(&backend) {}
    void PlugInto(Scene&) {}

    std::unique_ptr<AudioVoice> CreateVoice(const Clock& clock, std::string_view label) const;

protected:
    std::unique_ptr<Component> Clone() const override;

private:
    const std::shared_ptr<AudioBackend>* backend;
};

} // namespace Engine
