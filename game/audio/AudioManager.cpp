/*
 * Gives each named sound a source of its own and runs the playlist as a task that swaps clips on
 * one shared music source. Saved settings and sources can arrive in either order, so OnStart and
 * LoadSaveData both end in ApplySavedSettings, which uses settingsLoaded and sourcesMade to apply
 * what is ready. Toggles and volume setters change a field first and then save through
 * SaveLoadManager, whose instance must exist by then.
 */
#include "game/audio/AudioManager.h"

#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "game/save/SaveData.h"
#include "game/save/SaveLoadManager.h"

#include <algorithm>
#include <cmath>

Engine::WeakRef<AudioManager> AudioManager::instance;

void AudioManager::OnCreate() {
    Engine::ClaimInstanceSlot(instance, *this);
}

void AudioManager::OnStart() {
    Engine::Scene& scene = GetScene();
    Engine::SceneObject& soundsObject = scene.CreateObject("Sounds", &Object());
    for (const std::shared_ptr<Sound>& sound : sounds) {
        Engine::SceneObject& soundObject = scene.CreateObject(sound->soundName, &soundsObject);
        auto& source = soundObject.AddComponent<Engine::AudioSource>();
        source.SetClip(sound->audioClip);
        source.SetVolume(sound->volume);
        source.SetPitch(sound->pitch);
        source.SetPlayOnCreation(false);
        sound->audioSource = source;
    }
    // Set before ApplySavedSettings, or a sound volume loaded earlier would be skipped and the
    // sounds would stay at their authored volumes.
    sourcesMade = true;
    ApplySavedSettings();
    scene.StartTask(Object(), PlaySoundTracks());
}

void AudioManager::OnFrame() {
    // Muting leaves the track running, so the playlist goes on while the music is off.
    if (Engine::AudioSource* source = musicSource.Get()) {
        source->SetMute(!musicOn);
    }
}

Engine::Task AudioManager::PlaySoundTracks() {
    for (;;) {
        // Asked again before each track, so a playlist that has been emptied ends the task, and
        // nothing here starts it again.
        if (soundTracks.Count() == 0) {
            co_return;
        }
        // With three tracks the index runs 0, 1, 2 and then 3, which wraps to 0. The test also
        // covers a list that shrank during a track.
        if (selectedSoundTrack >= soundTracks.Count()) {
            selectedSoundTrack = 0;
        }
        musicSource->SetClip(soundTracks[selectedSoundTrack]);
        // Music saved off is silent from the first track's start, not from the next frame.
        if (settingsLoaded) {
            musicSource->SetMute(!musicOn);
        }
        musicSource->Play();
        ++selectedSoundTrack;
        // A track with no clip is not playing, so the next one starts at the next check.
        co_await Engine::WaitUntil([this] { return !musicSource->IsPlaying(); });
    }
}

void AudioManager::PlaySound(const std::string& soundName) {
    if (!soundOn) {
        return;
    }
    for (const std::shared_ptr<Sound>& sound : sounds) {
        if (sound->soundName == soundName) {
            // Before start-up a sound has no source yet and plays nothing.
            if (Engine::AudioSource* source = sound->audioSource.Get()) {
                source->Play();
            }
            return;
        }
    }
}

void AudioManager::ToggleSound() {
    // PlaySound returns at once while soundOn is false, so the click must come before the flag is
    // cleared here and after it is set in the other branch.
    if (soundOn) {
        PlaySound("UIClick");
        soundOn = false;
    } else {
        soundOn = true;
        PlaySound("UIClick");
    }
    SaveLoadManager::instance->Save();
}

void AudioManager::ToggleMusic() {
    PlaySound("UIClick");
    // Only the flag changes here; OnFrame carries it to the source as a mute.
    musicOn = !musicOn;
    SaveLoadManager::instance->Save();
}

void AudioManager::UpdateSoundVolume(float value) {
    soundVolume = value;
    SetSoundSourcesVolume();
    SaveLoadManager::instance->Save();
}

void AudioManager::UpdateMusicVolume(float value) {
    // Must precede SetVolume, which overwrites the authored volume that a NaN setting falls back
    // on.
    KeepAuthoredMusicVolume();
    musicVolume = value;
    musicSource->SetVolume(AppliedMusicVolume());
    SaveLoadManager::instance->Save();
}

namespace {
// A volume as the sources take it: 0 to 1, and NaN as `unset`.
float Applied(float volume, float unset) {
    // NaN is tested first because clamp's comparisons are false for it and would hand it back.
    // Otherwise -0.2 gives 0 and 1.7 gives 1.
    return std::isnan(volume) ? unset : std::clamp(volume, 0.0f, 1.0f);
}
} // namespace

float AudioManager::AppliedSoundVolume() const {
    return Applied(soundVolume, newSaveSoundVolume);
}

float AudioManager::AppliedMusicVolume() const {
    return Applied(musicVolume, authoredMusicVolume ? *authoredMusicVolume : musicSource->Volume());
}

void AudioManager::KeepAuthoredMusicVolume() {
    // Kept once only: after the first setting is applied, the source's volume is no longer the
    // authored one.
    if (!authoredMusicVolume) {
        authoredMusicVolume = musicSource->Volume();
    }
}

void AudioManager::SetSoundSourcesVolume() {
    for (const std::shared_ptr<Sound>& sound : sounds) {
        if (Engine::AudioSource* source = sound->audioSource.Get()) {
            source->SetVolume(AppliedSoundVolume());
        }
    }
}

void AudioManager::ApplySavedSettings() {
    if (!settingsLoaded) {
        return;
    }
    if (Engine::AudioSource* music = musicSource.Get()) {
        KeepAuthoredMusicVolume();
        music->SetVolume(AppliedMusicVolume());
        music->SetMute(!musicOn);
    }
    // A new save's volume leaves each sound at its authored volume, the mix a new player hears,
    // unless the player chose it.
    if (sourcesMade && (soundVolumeChosen || AppliedSoundVolume() != newSaveSoundVolume)) {
        SetSoundSourcesVolume();
    }
}

void AudioManager::HearChosenSoundVolume() {
    // The flag stays set, so if settings or sources are not ready yet, the later call of
    // ApplySavedSettings still honours it.
    soundVolumeChosen = true;
    ApplySavedSettings();
}

AudioManager::ClassSaveData AudioManager::DefaultSaveData() const {
    return ClassSaveData{true, true, newSaveSoundVolume,
                         authoredMusicVolume ? *authoredMusicVolume : musicSource->Volume()};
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
    // Must be set before the call below, which does nothing without it.
    settingsLoaded = true;
    ApplySavedSettings();
}
