#pragma once

#include <string_view>

namespace Engine::UI {
class Label;
}
class RarityManager;

// The shape that tells a rarity besides its colour, for players who cannot tell the colours
// apart: the n-th rarity of the table has the n-th shape (they repeat after the seventh).
std::string_view RarityShape(int rarityIndex);

// Shows the rarity's shape in the rarity's colour on a list item's mark; nothing when the item
// has no mark.
void ShowRarityMark(Engine::UI::Label* mark, int rarityIndex, const RarityManager& rarities);
