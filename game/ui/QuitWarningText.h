#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Label.h"

// The quit confirmation's message, set each time it is shown: that the player's things are saved
// only when the last save was kept, and otherwise that the last change is not saved yet.
class QuitWarningText : public Engine::ComponentOf<QuitWarningText> {
public:
    Engine::WeakRef<Engine::UI::Label> message;
    ENGINE_REFERENCES(message)

    static constexpr const char* saved = "Your skins and UC are saved. See you soon!";
    static constexpr const char* notSaved =
        "Your last change could not be saved yet. If you quit now, it is lost.";

protected:
    void OnEnable() override;
};
