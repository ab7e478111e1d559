#pragma once

#include "game/audio/AudioManager.h"
#include "game/data/CaseManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/services/ADManager.h"

// The root record of the save file: the version of the build that wrote it and the section of
// every persisting manager.
class SaveData {
public:
    float savedVersion = 0;
    ADManager::ClassSaveData adManagerSaveData;
    AudioManager::ClassSaveData audioManagerSaveData;
    CaseManager::ClassSaveData caseManagerSaveData;
    CurrencyManager::ClassSaveData currencyManagerSaveData;
};
