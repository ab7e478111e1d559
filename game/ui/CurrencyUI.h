#pragma once

#include "engine/core/Component.h"
#include "game/widgets/TextList.h"

// Keeps every wallet label showing the wallet: "UC" and the amount with no decimals, rewritten
// on every interface pass.
class CurrencyUI : public Engine::ComponentOf<CurrencyUI> {
public:
    Brackenfold::ReorderableList::TextList normalCurrencyTexts;
    ENGINE_REFERENCES(normalCurrencyTexts)

protected:
    void OnInterfacePass() override;
};
