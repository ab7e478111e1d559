#pragma once

#include <string>

struct CaseObject;

namespace Engine::Text {
class Culture;
class Texts;
} // namespace Engine::Text

// The texts the case screens write about costs, worths and chances, numbers in `culture`.
namespace CaseTexts {

// "Free" (in the language of `texts`) for a free case, else "UC" and the cost in F0.
std::string Cost(const CaseObject& caseObject, const Engine::Text::Culture& culture,
                 const Engine::Text::Texts& texts);
// "UC" and the amount in F2: the expected worth of an opening.
std::string Worth(double amount, const Engine::Text::Culture& culture);
// A chance from 0 to 1 as a percentage in F2 with "%": "64.00%".
std::string Chance(double chance, const Engine::Text::Culture& culture);

} // namespace CaseTexts
