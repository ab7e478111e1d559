#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "game/data/SideFile.h"
#include "game/preferences/Preferences.h"

#include <filesystem>

// Keeps the preferences in preferences.json beside the save: read at start (an unusable file is
// kept aside and the defaults are used), rewritten when a choice changes. A chosen sound volume
// is handed to the audio manager at start, after the save's settings. The stored language is
// applied at start unless the run chose one already (`--language`); one no catalog has leaves the
// system's, with a log line.
class PreferencesManager : public Engine::ComponentOf<PreferencesManager> {
public:
    static Engine::WeakRef<PreferencesManager> instance;
    Preferences preferences;

    void SetQuickOpen(bool on);
    // 0 (off) or one of dailyLimits.
    void SetDailyLimit(int limit);
    // Shows every text in the language of `tag` (a catalog's; "" for the system's) at once, and
    // stores the choice.
    void SetLanguage(const std::string& tag);
    // The player moved the sound slider; written the first time only.
    void ChooseSoundVolume();
    // Whether the scene has preferences and quick open is on.
    static bool QuickOpen();
    // The scene's daily limit; 0 (none) when it has no preferences.
    static int DailyLimit();
    void SetReduceMotion(bool on);
    // Whether the scene has preferences and reduced motion holds: the player's choice, else the
    // system's wish (the platform's reducedMotion).
    static bool ReduceMotion();

    // Empty when there is no data folder.
    const std::filesystem::path& PreferencesPath() const { return file.Path(); }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    SideFile file{"preferences"};
};
