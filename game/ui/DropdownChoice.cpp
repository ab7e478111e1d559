/*
 * Closes the list, then reports this entry's choice to its listeners.
 */
#include "game/ui/DropdownChoice.h"

#include "engine/platform/Platform.h"
#include "game/ui/BetterDropdown.h"

void DropdownChoice::Choose() {
    dropdown->dropdownLayout->SetActive(false);
    onChosen.Invoke(GetPlatform().log, choice);
}
