#include "game/ui/InventoryToolTexts.h"

#include "game/rules/Money.h"

namespace InventoryToolTexts {

std::string SellDuplicatesQuestion(int copies, double worth, const Engine::Text::Culture& culture) {
    return "Sell " + std::to_string(copies) + (copies == 1 ? " duplicate" : " duplicates") +
           " for " + Money::Cents(worth, culture) +
           "? The first copy of each skin and every locked skin stay.";
}

std::string Picked(int picked, int size) {
    return std::to_string(picked) + "/" + std::to_string(size) + " picked";
}

std::string PickedOfSkin(int picked, int available) {
    return std::to_string(picked) + " of " + std::to_string(available);
}

std::string SignQuestion(int size, const std::string& rarityName, const std::string& nextName) {
    return "The " + std::to_string(size) + " " + rarityName + " copies are given up for one " +
           nextName + " skin. This cannot be undone.";
}

std::string OneOf(const std::string& nextName) {
    return "One " + nextName + " skin of these:";
}

std::string NoOutcome(const std::string& rarityName, bool lastRarity) {
    if (lastRarity) {
        return rarityName + " is the highest rarity: it cannot be traded up.";
    }
    return "None of these copies' cases has a skin of the next rarity.";
}

std::string NoCopies(const std::string& rarityName) {
    return "You own no unlocked " + rarityName + " copies.";
}

} // namespace InventoryToolTexts
