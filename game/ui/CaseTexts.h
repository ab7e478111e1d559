#pragma once

#include <string>

struct CaseObject;

// The texts the case screens write about costs, worths and chances, in the current culture.
namespace CaseTexts {

// "Free" for a free case, else "UC" and the cost in F0.
std::string Cost(const CaseObject& caseObject);
// "UC" and the amount in F2: the expected worth of an opening.
std::string Worth(double amount);
// A chance from 0 to 1 as a percentage in F2 with "%": "64.00%".
std::string Chance(double chance);

} // namespace CaseTexts
