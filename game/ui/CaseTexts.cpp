#include "game/ui/CaseTexts.h"

#include "engine/text/NumberFormat.h"

namespace CaseTexts {

std::string Chance(double chance, const Engine::Text::Culture& culture) {
    return Engine::Text::FormatFixed(static_cast<float>(chance * 100), 2, culture) + "%";
}

} // namespace CaseTexts
