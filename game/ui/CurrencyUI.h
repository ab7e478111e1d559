#pragma once

#include "engine/core/Component.h"
#include "game/widgets/TextList.h"

#include <optional>
#include <string>

// Keeps every wallet label showing the wallet: "UC" and the amount with no decimals, set on every
// interface pass; the text is formatted again only when the amount or the culture changed.
class CurrencyUI : public Engine::ComponentOf<CurrencyUI> {
public:
    Brackenfold::ReorderableList::TextList normalCurrencyTexts;
    ENGINE_REFERENCES(normalCurrencyTexts)

protected:
    void OnInterfacePass() override;

private:
    std::optional<float> shownAmount;
    std::string shownCulture;
    std::string shownText;
};
