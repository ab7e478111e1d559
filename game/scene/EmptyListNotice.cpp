/*
 * Looks for an active child of the list and switches the notice only when its state has to change.
 */
#include "game/scene/EmptyListNotice.h"

void EmptyListNotice::OnEnable() {
    Refresh();
}

void EmptyListNotice::OnInterfacePass() {
    Refresh();
}

void EmptyListNotice::Refresh() {
    const Engine::SceneObject* items = list.Get();
    Engine::SceneObject* shown = notice.Get();
    if (items == nullptr || shown == nullptr) {
        return;
    }
    bool empty = true;
    // Stops at the first active child; a list with no children counts as empty.
    for (std::size_t i = 0; i < items->ChildCount() && empty; ++i) {
        empty = !items->Child(i).ActiveSelf();
    }
    if (shown->ActiveSelf() != empty) {
        shown->SetActive(empty);
    }
}
