#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/WeakRef.h"

#include <memory>
#include <string>

// One named sound effect: authored, except the source that the audio manager makes for it.
struct Sound {
    // Looked up exactly (case-sensitive) by AudioManager::PlaySound.
    std::string soundName;
    std::shared_ptr<const Engine::AudioClip> audioClip;
    float volume = 1;
    float pitch = 1;
    Engine::WeakRef<Engine::AudioSource> audioSource;
};
