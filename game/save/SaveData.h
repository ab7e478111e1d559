#pragma once

#include "game/save/ADManagerSaveData.h"
#include "game/save/AudioManagerSaveData.h"
#include "game/save/CaseManagerSaveData.h"
#include "game/save/CurrencyManagerSaveData.h"

// The root record of the save file: the version of the build that wrote it and the section of
// every persisting manager.
class SaveData {
public:
    float savedVersion = 0;
    ADManagerSaveData adManagerSaveData;
    AudioManagerSaveData audioManagerSaveData;
    CaseManagerSaveData caseManagerSaveData;
    CurrencyManagerSaveData currencyManagerSaveData;
};
