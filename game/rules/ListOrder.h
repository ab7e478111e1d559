#pragma once

#include "game/data/CaseList.h"

#include <cstdint>
#include <vector>

namespace Engine::Text {
class Culture;
}

// The authored orders of the case list and of a case's skin list.
enum class CasesSortMode : std::int32_t { name = 0, price = 1 };
enum class SkinsSortMode : std::int32_t { name = 0, price = 1, rarity = 2 };

// The orders of the two lists: every key ascending, names in the culture's order.
// A mode outside the enumeration orders nothing (nothing comes before anything).
bool CaseComesBefore(const CaseObject& a, const CaseObject& b, CasesSortMode mode,
                     const Engine::Text::Culture& culture);
bool SkinComesBefore(const Skin& a, const Skin& b, SkinsSortMode mode,
                     const Engine::Text::Culture& culture);

// The order in which the case list screen shows `cases` under the authored sort mode: case
// indices, first shown first.
std::vector<int> CaseListOrder(const CaseList& cases, int casesSortMode,
                               const Engine::Text::Culture& culture);

// The order in which the skin list screen shows the skins of `caseObject`: skin indices.
std::vector<int> SkinListOrder(const CaseObject& caseObject, int skinsSortMode,
                               const Engine::Text::Culture& culture);
