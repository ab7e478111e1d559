#pragma once

#include "engine/core/Color.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Control.h"
#include "engine/ui/Label.h"
#include "engine/ui/MeshModifier.h"

// The hover and disabled looks of a control beyond its tint, on the control's graphic: a ring
// round the graphic while the pointer is over the control, and its caption greyed while it cannot
// be pressed. The keys' focus has the engine's own ring (Engine::UI::KeyboardFocus); a control
// the pointer pressed and left shows none.
class ControlFeedback : public Engine::ComponentOf<ControlFeedback, Engine::UI::MeshModifier> {
public:
    Engine::WeakRef<Engine::UI::Control> control;
    Engine::WeakRef<Engine::UI::Label> caption;
    ENGINE_REFERENCES(control, caption)
    Engine::Color captionColor = Engine::Color::White();
    Engine::Color disabledCaptionColor{0.5f, 0.5f, 0.5f, 1};
    Engine::Color ringColor{1, 0.9f, 0.64f, 0.9f};
    // How far the ring reaches beyond the graphic, in canvas units.
    float ringWidth = 3;

    bool Focused() const { return focused; }
    // Draws the ring: the graphic's mesh once more behind it, grown by the ring's width.
    void ModifyMesh(Engine::Draw::VertexList& vertices) override;

protected:
    void OnInterfacePass() override;

private:
    bool focused = false;
};
