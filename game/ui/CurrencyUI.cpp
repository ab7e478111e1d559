/*
 * Formats the wallet once per pass and gives all labels that text, so code that changes the wallet
 * need not notify them.
 */
#include "game/ui/CurrencyUI.h"

#include "engine/platform/Platform.h"
#include "engine/text/NumberFormat.h"
#include "game/economy/CurrencyManager.h"

void CurrencyUI::OnInterfacePass() {
    const std::string text =
        "UC" + Engine::Text::FormatFixed(CurrencyManager::instance->normalCurrency, 0,
                                         GetPlatform().culture);
    for (const auto& label : normalCurrencyTexts) {
        label->SetText(text);
    }
}
