#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"

class BulkOpening;

// One drop on the bulk result: its rarity colour, icon, name, rarity and worth, and the toggle
// that keeps it (on) or sells it (off).
class ThisBulkDropUI : public Engine::ComponentOf<ThisBulkDropUI> {
public:
    Engine::WeakRef<Engine::UI::Image> br_RarityImage;
    Engine::WeakRef<Engine::UI::Image> br_IconImage;
    Engine::WeakRef<Engine::UI::Label> br_NameText;
    Engine::WeakRef<Engine::UI::Label> br_RarityText;
    Engine::WeakRef<Engine::UI::Label> br_WorthText;
    Engine::WeakRef<Engine::UI::Toggle> br_KeepToggle;
    Engine::WeakRef<BulkOpening> bulkOpening;
    ENGINE_REFERENCES(br_RarityImage, br_IconImage, br_NameText, br_RarityText, br_WorthText,
                      br_KeepToggle, bulkOpening)
    // The drop shown, by its place in the order drawn.
    int dropIndex = 0;

    // The toggle's change: keeps or sells the drop.
    void ToggleKeep(bool keep);
};
