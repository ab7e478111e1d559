#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Label.h"

// The quit confirmation's message, chosen each time it is shown (and following the language): that
// the player's things are saved only when the last save was kept, and otherwise that the last
// change is not saved yet.
class QuitWarningText : public Engine::ComponentOf<QuitWarningText> {
public:
    Engine::WeakRef<Engine::UI::Label> message;
    ENGINE_REFERENCES(message)

    // The catalogs' keys of the two messages.
    static constexpr const char* saved = "quit.message";
    static constexpr const char* notSaved = "quit.not_saved";

protected:
    void OnEnable() override;
};
