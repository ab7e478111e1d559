#pragma once

#include "game/data/CaseList.h"

#include <vector>

namespace Engine::Text {
class Culture;
}

// The order in which the case list screen shows `cases` under the authored sort mode: case
// indices, first shown first.
std::vector<int> CaseListOrder(const CaseList& cases, int casesSortMode,
                               const Engine::Text::Culture& culture);

// The order in which the skin list screen shows the skins of `caseObject`: skin indices.
std::vector<int> SkinListOrder(const CaseObject& caseObject, int skinsSortMode,
                               const Engine::Text::Culture& culture);
