#include "game/ui/CurrencyUI.h"

#include "engine/core/CopyMap.h"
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

void CurrencyUI::RemapReferences(const Engine::CopyMap& map) {
    for (int i = 0; i < normalCurrencyTexts.Count(); ++i) {
        auto label = normalCurrencyTexts[i];
        map.Remap(label);
        normalCurrencyTexts.Set(i, label);
    }
}
