#pragma once

#include <string>

struct CaseObject;

namespace Engine::Text {
class Culture;
class Texts;
} // namespace Engine::Text

// Amounts of money: the one way they are written and the one way sums of them are kept. Every
// text is "UC" (or the result screen's "$") then the amount, no space, in the culture's digits
// and decimal separator as float.ToString("F<n>") writes the amount rounded to float.
namespace Money {

// "UC" and the amount with no decimals: the wallet, a cost, a skin's worth in a list.
std::string Whole(double amount, const Engine::Text::Culture& culture);
// "UC" and the amount in F2: sums, expected worths and the statistics' figures.
std::string Cents(double amount, const Engine::Text::Culture& culture);
// "$" and the amount in F2: the one skin just won, on the result screen.
std::string Dollars(double amount, const Engine::Text::Culture& culture);
// The catalogs' "Free" (`case.free`) for a free case, else "UC" and the cost of `count` openings
// of it with no decimals.
std::string Cost(const CaseObject& caseObject, int count, const Engine::Text::Culture& culture,
                 const Engine::Text::Texts& texts);

// The cost of `count` openings of the case in the wallet's float: 0 for a free case.
float CostOf(const CaseObject& caseObject, int count);
// The double nearest to the amount rounded to the cent (half away from zero), so that a sum
// of 4.11 is kept, written and read back as 4.11. NaN and the infinities are left as they are.
double ToCent(double amount);

} // namespace Money
