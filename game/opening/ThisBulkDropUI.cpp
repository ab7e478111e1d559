/*
 * Passes a row's toggle on to the bulk opening, which holds the choices.
 */
#include "game/opening/ThisBulkDropUI.h"

#include "game/opening/BulkOpening.h"

void ThisBulkDropUI::ToggleKeep(bool keep) {
    bulkOpening->SetKept(dropIndex, keep);
}
