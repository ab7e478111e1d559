/*
 * Closes the list before invoking the handlers, which therefore find it hidden.
 */
#include "game/widgets/DropdownChoice.h"

#include "engine/platform/Platform.h"
#include "game/widgets/BetterDropdown.h"

void DropdownChoice::Choose() {
    dropdown->dropdownLayout->SetActive(false);
    onChosen.Invoke(GetPlatform().log, choice);
}
