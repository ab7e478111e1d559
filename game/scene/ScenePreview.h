#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WeakRef.h"

class ObjectPooler;

// The screens a preview fills.
enum class PreviewScreen {
    CaseList,
    CaseInspection,
    SkinList,
    SkinInspection,
    Reel,
    Result,
};

// Shows a screen whose controller is not built yet with sample values from the catalog, so that
// no screen is empty: the case list from the pool; a free case (else the first), its skins and
// its rarest skin in the inspection views and the skin list; a filled reel and its result. It
// sits on the screen's root and fills the screen the first time the screen is shown (its start
// waits until then, which keeps the game's start short); each controller, once built, fills its
// screens itself.
class ScenePreview : public Engine::ComponentOf<ScenePreview> {
public:
    PreviewScreen screen = PreviewScreen::CaseList;
    Engine::WeakRef<ObjectPooler> objectPooler;

protected:
    void OnStart() override;
};
