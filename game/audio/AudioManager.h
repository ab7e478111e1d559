#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/tasks/Task.h"
#include "game/audio/AudioClipList.h"
#include "game/audio/SoundList.h"
#include "game/save/AudioManagerSaveData.h"

#include <optional>
#include <string>

class SaveData;

// Plays the named sound effects and the music playlist, and holds the four audio settings.
class AudioManager : public Engine::ComponentOf<AudioManager> {
public:
    using ClassSaveData = AudioManagerSaveData;

    SoundList sounds;
    // Must not loop its clip, or the playlist never gets past the first track.
    Engine::WeakRef<Engine::AudioSource> musicSource;
    ENGINE_REFERENCES(musicSource)
    AudioClipList soundTracks;
    static Engine::WeakRef<AudioManager> instance;
    ClassSaveData classSaveData;
    bool soundOn = false;
    bool musicOn = false;
    float soundVolume = 0;
    float musicVolume = 0;

    // Restarts the source of the first sound of that exact name; nothing while sound is off or
    // for a name with no sound.
    void PlaySound(const std::string& soundName);
    // The click sounds both ways: before switching sound off and after switching it on.
    void ToggleSound();
    void ToggleMusic();
    // Sets every sound's source to `value` (as applied, below), replacing the sounds' own
    // volumes.
    void UpdateSoundVolume(float value);
    void UpdateMusicVolume(float value);
    // The volumes the sources get and the settings show: a setting clamped to 0 to 1, NaN as a
    // new save's value. The settings themselves keep what the save holds.
    float AppliedSoundVolume() const;
    float AppliedMusicVolume() const;

    // The section of a new save; its music volume is the music source's authored volume, so the
    // music source must be set.
    ClassSaveData DefaultSaveData() const;
    ClassSaveData GetSaveData();
    // Takes the four settings and applies them once the sources exist (whichever comes first):
    // the music volume and mute to the music source, and a sound volume other than a new
    // save's to every sound's source, as the setter does.
    void LoadSaveData(const SaveData& saveData);
    // The player chose the saved sound volume (preferences.json says so): every sound's source
    // takes it, a volume of 1.0 included, once the settings are loaded and the sources exist.
    void HearChosenSoundVolume();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    Engine::Task PlaySoundTracks();
    void ApplySavedSettings();
    void SetSoundSourcesVolume();
    // The music source's own volume, kept before a setting first replaces it.
    void KeepAuthoredMusicVolume();

    static constexpr float newSaveSoundVolume = 1.0f;
    bool settingsLoaded = false;
    bool sourcesMade = false;
    bool soundVolumeChosen = false;
    std::optional<float> authoredMusicVolume;

    // The next playlist entry to play.
    int selectedSoundTrack = 0;
};
