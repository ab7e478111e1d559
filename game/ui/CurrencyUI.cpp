/*
 * Reads the wallet on each interface pass and writes one cached text to all listed labels.
 */
#include "game/ui/CurrencyUI.h"

#include "engine/platform/Platform.h"
#include "game/economy/CurrencyManager.h"
#include "game/rules/Money.h"

void CurrencyUI::OnInterfacePass() {
    const float amount = CurrencyManager::instance->normalCurrency;
    const Engine::Text::Culture& culture = GetPlatform().culture;
    // shownAmount starts empty, and an empty optional differs from any float, so the first pass
    // formats the text.
    if (shownAmount != amount || shownCulture != culture.Name()) {
        shownAmount = amount;
        shownCulture = culture.Name();
        shownText = Money::Whole(amount, culture);
    }
    for (const auto& label : normalCurrencyTexts) {
        label->SetText(shownText);
    }
}
