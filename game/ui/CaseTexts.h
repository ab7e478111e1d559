#pragma once

#include <string>

namespace Engine::Text {
class Culture;
class Texts;
} // namespace Engine::Text

// The texts the case screens write about chances, numbers in `culture` (money: game/rules/Money.h).
namespace CaseTexts {

// A chance from 0 to 1 as a percentage in F2 with "%": "64.00%".
std::string Chance(double chance, const Engine::Text::Culture& culture);

} // namespace CaseTexts
