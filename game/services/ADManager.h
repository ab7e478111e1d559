#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "game/save/ADManagerSaveData.h"

class SaveData;

// The player's advertising state: the remove-advertisements flag and a persisted game counter.
class ADManager : public Engine::ComponentOf<ADManager> {
public:
    using ClassSaveData = ADManagerSaveData;

    // Authored settings that no operation reads.
    bool enableAdvertisements = false;
    int howOftenToPlayAdvertisement = 0;
    static Engine::WeakRef<ADManager> instance;
    ClassSaveData classSaveData;
    bool removedAdvertisements = false;
    int playedGames = 0;

    // Bound to the remove-advertisements control: click, set the flag, save.
    void RemoveAdvertisements();
    // The live flag of the registered manager; false when there is none. Once set, the banner and
    // the interstitial advertisements stay away; the rewarded video, which the player asks for,
    // stays.
    static bool AdvertisementsRemoved();
    ClassSaveData DefaultSaveData() const;
    ClassSaveData GetSaveData();
    void LoadSaveData(const SaveData& saveData);

protected:
    void OnCreate() override;
};
