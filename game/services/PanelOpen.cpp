/*
 * Switches a referenced panel on or off for two classes with the same behaviour, and passes that
 * reference through a copy map on remapping.
 */
#include "game/services/PanelOpen.h"

#include "engine/core/CopyMap.h"

namespace {
void Show(const Engine::WeakRef<Engine::SceneObject>& panel, bool shown) {
    // A reference that resolves to nothing makes the call do nothing.
    if (Engine::SceneObject* object = panel.Get()) {
        object->SetActive(shown);
    }
}
} // namespace

void PanelOpen::OpenPanel() {
    Show(Panel, true);
}

void PanelOpen::ClosePanel() {
    Show(Panel, false);
}

void PanelOpen::RemapReferences(const Engine::CopyMap& map) {
    map.Remap(Panel);
}

void open::OpenPane() {
    Show(Panel, true);
}

void open::ClosePane() {
    Show(Panel, false);
}

void open::RemapReferences(const Engine::CopyMap& map) {
    map.Remap(Panel);
}
