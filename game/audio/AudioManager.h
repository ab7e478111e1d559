#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

#include <string>

class SaveData;

// Plays the named sound effects and the music playlist, and holds the four audio settings.
class AudioManager : public Engine::ComponentOf<AudioManager> {
public:
    struct ClassSaveData {
        bool soundOn = false;
        bool musicOn = false;
        float soundVolume = 0;
        float musicVolume = 0;
    };

    static Engine::WeakRef<AudioManager> instance;
    ClassSaveData classSaveData;
    bool soundOn = false;
    bool musicOn = false;
    float soundVolume = 0;
    float musicVolume = 0;

    void PlaySound(const std::string& soundName);
    ClassSaveData DefaultSaveData() const;
    ClassSaveData GetSaveData();
    void LoadSaveData(const SaveData& saveData);

protected:
    void OnCreate() override;
};
