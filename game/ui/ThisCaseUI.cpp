#include "game/ui/ThisCaseUI.h"

#include "game/ui/CaseUI.h"

void ThisCaseUI::InspectCase() {
    CaseUI::instance->selectedCaseIndex = caseIndex;
    CaseUI::instance->InspectCaseUI();
}
