#include "game/audio/AudioManager.h"

#include "engine/core/Singleton.h"
#include "game/save/SaveData.h"

Engine::WeakRef<AudioManager> AudioManager::instance;

void AudioManager::OnCreate() {
    Engine::ClaimInstanceSlot(instance, *this);
}

void AudioManager::PlaySound(const std::string&) {}

AudioManager::ClassSaveData AudioManager::DefaultSaveData() const {
    return ClassSaveData{true, true, 1.0f, 1.0f};
}

AudioManager::ClassSaveData AudioManager::GetSaveData() {
    classSaveData = ClassSaveData{soundOn, musicOn, soundVolume, musicVolume};
    return classSaveData;
}

void AudioManager::LoadSaveData(const SaveData& saveData) {
    classSaveData = saveData.audioManagerSaveData;
    soundOn = classSaveData.soundOn;
    musicOn = classSaveData.musicOn;
    soundVolume = classSaveData.soundVolume;
    musicVolume = classSaveData.musicVolume;
}
