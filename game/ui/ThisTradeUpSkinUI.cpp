/*
 * Hands the pair this item was last filled with to TradeUpUI, which changes the picks and redraws.
 */
#include "game/ui/ThisTradeUpSkinUI.h"

#include "game/ui/TradeUpUI.h"

void ThisTradeUpSkinUI::PickSkin() {
    TradeUpUI::instance->PickSkin(caseIndex, skinIndex);
}
