#include "game/ui/CaseTexts.h"

#include "engine/text/NumberFormat.h"
#include "game/data/CaseObject.h"

namespace CaseTexts {

std::string Cost(const CaseObject& caseObject, const Engine::Text::Culture& culture) {
    // The flag comes before the cost field: a free case with a cost of 5 still reads "Free".
    if (caseObject.free) {
        return "Free";
    }
    return "UC" + Engine::Text::FormatFixed(caseObject.normalCurrencyOpenCost, 0, culture);
}

std::string Worth(double amount, const Engine::Text::Culture& culture) {
    return "UC" + Engine::Text::FormatFixed(static_cast<float>(amount), 2, culture);
}

std::string Chance(double chance, const Engine::Text::Culture& culture) {
    // Scaled as a double and narrowed afterwards: 0.125 becomes 12.5, shown with two decimals.
    return Engine::Text::FormatFixed(static_cast<float>(chance * 100), 2, culture) + "%";
}

} // namespace CaseTexts
