#include "game/ui/CurrencyUI.h"

#include "engine/platform/Platform.h"
#include "game/economy/CurrencyManager.h"
#include "game/rules/Money.h"

void CurrencyUI::OnInterfacePass() {
    const std::string text =
        Money::Whole(CurrencyManager::instance->normalCurrency, GetPlatform().culture);
    for (const auto& label : normalCurrencyTexts) {
        label->SetText(text);
    }
}
