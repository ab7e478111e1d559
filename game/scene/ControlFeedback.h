#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Control.h"
#include "engine/ui/Label.h"
#include "engine/ui/Outline.h"

// The focus and disabled looks of a control beyond its tint: a ring (an outline on the control's
// graphic) while the pointer is over it or it is the selected element, and its caption greyed
// while it cannot be pressed.
class ControlFeedback : public Engine::ComponentOf<ControlFeedback> {
public:
    Engine::WeakRef<Engine::UI::Control> control;
    Engine::WeakRef<Engine::UI::Outline> focusRing;
    Engine::WeakRef<Engine::UI::Label> caption;
    Engine::Color captionColor = Engine::Color::White();
    Engine::Color disabledCaptionColor{0.5f, 0.5f, 0.5f, 1};

protected:
    void OnInterfacePass() override;
    void RemapReferences(const Engine::CopyMap& map) override;
};
