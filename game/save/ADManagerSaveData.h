#pragma once

// The advertising manager's section of the save: the persisted game counter and the
// remove-advertisements flag.
struct ADManagerSaveData {
    int playedGames = 0;
    bool removedAdvertisements = false;
};
