/*
 * Writes amounts as prefixed text, prices openings and rounds sums to the cent. The text functions
 * share Fixed, and Cost takes its number from CostOf, so both treat a free case alike.
 */
#include "game/rules/Money.h"

#include "engine/text/NumberFormat.h"
#include "engine/text/Texts.h"
#include "game/data/CaseObject.h"

#include <cmath>

namespace Money {

namespace {
std::string Fixed(double amount, int decimals, const Engine::Text::Culture& culture) {
    // The narrowing affects the text alone: 16777217 reaches the formatter as 16777216, while the
    // caller's double keeps its value.
    return Engine::Text::FormatFixed(static_cast<float>(amount), decimals, culture);
}
} // namespace

std::string Whole(double amount, const Engine::Text::Culture& culture) {
    return "UC" + Fixed(amount, 0, culture);
}

std::string Cents(double amount, const Engine::Text::Culture& culture) {
    return "UC" + Fixed(amount, 2, culture);
}

std::string Dollars(double amount, const Engine::Text::Culture& culture) {
    return "$" + Fixed(amount, 2, culture);
}

std::string Cost(const CaseObject& caseObject, int count, const Engine::Text::Culture& culture,
                 const Engine::Text::Texts& texts) {
    return caseObject.free ? texts.Get("case.free") : Whole(CostOf(caseObject, count), culture);
}

float CostOf(const CaseObject& caseObject, int count) {
    return caseObject.free ? 0.0f : caseObject.normalCurrencyOpenCost * static_cast<float>(count);
}

double ToCent(double amount) {
    if (!std::isfinite(amount)) {
        return amount;
    }
    // Rounding whole cents removes drift: 0.1 + 0.2 becomes about 30.000000000000004, then 30,
    // then 0.3.
    return std::round(amount * 100) / 100;
}

} // namespace Money
