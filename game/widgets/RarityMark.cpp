#include "game/widgets/RarityMark.h"

#include "engine/ui/Label.h"
#include "game/data/RarityManager.h"

#include <array>

std::string_view RarityShape(int rarityIndex) {
    // Shapes that differ in outline, not only in size, so that each reads at a small size.
    static constexpr std::array<std::string_view, 7> shapes{"\u25cf", "\u25b2", "\u25a0", "\u25c6",
                                                            "\u2605", "\u271a", "\u2665"};
    const auto count = static_cast<int>(shapes.size());
    return shapes[static_cast<std::size_t>(((rarityIndex % count) + count) % count)];
}

void ShowRarityMark(Engine::UI::Label* mark, int rarityIndex, const RarityManager& rarities) {
    if (mark == nullptr) {
        return;
    }
    mark->SetText(std::string(RarityShape(rarityIndex)));
    mark->SetColor(rarities.GetRarityColor(rarityIndex));
}
