#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Label.h"

#include <string>

// The settings' daily limit drop-down: its title shows the stored choice whenever it is shown;
// choosing an entry stores it in the preferences and closes the list.
class DailyLimitSetting : public Engine::ComponentOf<DailyLimitSetting> {
public:
    Engine::WeakRef<Engine::UI::Label> dailyLimitTitleText;
    // The list panel, closed once a choice is made.
    Engine::WeakRef<Engine::SceneObject> dailyLimitLayout;
    ENGINE_REFERENCES(dailyLimitTitleText, dailyLimitLayout)

    // 0 (off) or one of the preferences' dailyLimits.
    void ChooseLimit(int limit);
    // Shows the limit on `label` ("25"); 0 (off) is the catalogs' `settings.daily_limit.off`,
    // which follows the language.
    static void ShowLimit(Engine::UI::Label& label, int limit);

protected:
    void OnEnable() override;
};
