#include "game/ui/CaseTexts.h"

#include "engine/text/NumberFormat.h"
#include "game/data/CaseObject.h"

namespace CaseTexts {

std::string Cost(const CaseObject& caseObject) {
    if (caseObject.free) {
        return "Free";
    }
    return "UC" + Engine::Text::FormatFixed(caseObject.normalCurrencyOpenCost, 0);
}

std::string Worth(double amount) {
    return "UC" + Engine::Text::FormatFixed(static_cast<float>(amount), 2);
}

std::string Chance(double chance) {
    return Engine::Text::FormatFixed(static_cast<float>(chance * 100), 2) + "%";
}

} // namespace CaseTexts
