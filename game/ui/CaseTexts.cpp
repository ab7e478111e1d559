/*
 * Builds display strings for a case's cost, a sum of money and a chance, with the number part
 * written in the caller's culture.
 */
#include "game/ui/CaseTexts.h"

#include "engine/text/NumberFormat.h"
#include "engine/text/Texts.h"
#include "game/data/CaseObject.h"

namespace CaseTexts {

std::string Cost(const CaseObject& caseObject, const Engine::Text::Culture& culture,
                 const Engine::Text::Texts& texts) {
    if (caseObject.free) {
        return texts.Get("case.free");
    }
    return "UC" + Engine::Text::FormatFixed(caseObject.normalCurrencyOpenCost, 0, culture);
}

std::string Worth(double amount, const Engine::Text::Culture& culture) {
    return "UC" + Engine::Text::FormatFixed(static_cast<float>(amount), 2, culture);
}

// Scaled before formatting, so the two decimals belong to the percentage: 0.0325 becomes 3.25 and
// then "3.25%".
std::string Chance(double chance, const Engine::Text::Culture& culture) {
    return Engine::Text::FormatFixed(static_cast<float>(chance * 100), 2, culture) + "%";
}

} // namespace CaseTexts
