#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WeakRef.h"

// Shows and hides a panel from buttons, silently; a panel that is not set or no longer exists is
// left alone.
class PanelOpen : public Engine::ComponentOf<PanelOpen> {
public:
    Engine::WeakRef<Engine::SceneObject> Panel;
    ENGINE_REFERENCES(Panel)

    void OpenPanel();
    void ClosePanel();
};

// The same as PanelOpen under other names. It lives here, not in a file of its own: "open.h"
// beside "Open.h" is one file on case-insensitive file systems. Where <fcntl.h>'s open() is in
// sight, name the class `class open`.
class open : public Engine::ComponentOf<class open> {
public:
    Engine::WeakRef<Engine::SceneObject> Panel;
    ENGINE_REFERENCES(Panel)

    void OpenPane();
    void ClosePane();
};
