/*
 * Makes voices through whichever backend the slot holds at the moment of the call, and refuses to
 * be cloned along with a scene.
 */
#include "engine/audio/AudioOutput.h"

#include "engine/audio/AudioBackend.h"

#include <stdexcept>

namespace Engine {

std::unique_ptr<AudioVoice> AudioOutput::CreateVoice(const Clock& clock,
                                                     std::string_view label) const {
    return (*backend)->CreateVoice(clock, label);
}

std::unique_ptr<Component> AudioOutput::Clone() const {
    throw std::logic_error("the audio output of a scene cannot be copied");
}

} // namespace Engine
