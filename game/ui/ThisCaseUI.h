#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

// One item of the case list: shows a case and opens its inspection view when pressed.
class ThisCaseUI : public Engine::ComponentOf<ThisCaseUI> {
public:
    Engine::WeakRef<Engine::UI::Image> caseIconImage;
    Engine::WeakRef<Engine::UI::Image> caseRarityImage;
    Engine::WeakRef<Engine::UI::Label> caseNameText;
    Engine::WeakRef<Engine::UI::Label> caseCostText;
    ENGINE_REFERENCES(caseIconImage, caseRarityImage, caseNameText, caseCostText)
    // The shown case's index in the case list; 0 while the item is released.
    int caseIndex = 0;

    void InspectCase();
};
