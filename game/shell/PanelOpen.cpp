/*
 * Switches a referenced panel on or off; both classes go through one helper, which ignores a
 * reference that resolves to nothing.
 */
#include "game/shell/PanelOpen.h"

namespace {
void Show(const Engine::WeakRef<Engine::SceneObject>& panel, bool shown) {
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

void open::OpenPane() {
    Show(Panel, true);
}

void open::ClosePane() {
    Show(Panel, false);
}
