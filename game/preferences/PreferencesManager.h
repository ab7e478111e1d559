#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "game/data/SideFile.h"
#include "game/preferences/Preferences.h"

#include <filesystem>

// Keeps the preferences in preferences.json beside the save: read at start (an unusable file is
// kept aside and the defaults are used), rewritten when a choice changes. A chosen sound volume
// is handed to the audio manager at start, after the save's settings.
class PreferencesManager : public Engine::ComponentOf<PreferencesManager> {
public:
    static Engine::WeakRef<PreferencesManager> instance;
    Preferences preferences;

    void SetQuickOpen(bool on);
    // The player moved the sound slider; written the first time only.
    void ChooseSoundVolume();
    // Whether the scene has preferences and quick open is on.
    static bool QuickOpen();

    // Empty when there is no data folder.
    const std::filesystem::path& PreferencesPath() const { return file.Path(); }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    SideFile file{"preferences"};
};
