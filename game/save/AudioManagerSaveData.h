#pragma once

// The audio manager's section of the save: the four audio settings as the player left them.
struct AudioManagerSaveData {
    bool soundOn = false;
    bool musicOn = false;
    float soundVolume = 0;
    float musicVolume = 0;
};
