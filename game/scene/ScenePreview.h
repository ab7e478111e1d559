#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WeakRef.h"

class ObjectPooler;

// The screens a preview fills.
enum class PreviewScreen { Inventory, InventorySkin };

// Shows a screen whose controller is not built yet with sample values from the catalog, so that
// no screen is empty: the owned skins (or, with none, samples of a free case) in the inventory. It
// sits on the screen's root and fills the screen the first time the screen is shown (its start
// waits until then, which keeps the game's start short); each controller, once built, fills its
// screens itself.
class ScenePreview : public Engine::ComponentOf<ScenePreview> {
public:
    PreviewScreen screen = PreviewScreen::Inventory;
    Engine::WeakRef<ObjectPooler> objectPooler;

protected:
    void OnStart() override;
};
