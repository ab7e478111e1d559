/*
 * Composes the sentences of the duplicate sale and the trade-up from catalog entries, filling
 * their placeholders with numbers and names. The functions keep no state and insert names as they
 * get them, so any escaping is up to the caller.
 */
#include "game/ui/InventoryToolTexts.h"

#include "engine/text/Texts.h"
#include "game/rules/Money.h"

namespace InventoryToolTexts {

std::string SellDuplicatesQuestion(const Engine::Text::Texts& texts, int copies, double worth,
                                   const Engine::Text::Culture& culture) {
    // The count goes in twice, as a number and as the digits to show. It must not be negative: the
    // cast to unsigned would turn -1 into 18446744073709551615.
    return texts.Count("inventory.sell_duplicates.message", static_cast<std::uint64_t>(copies),
                       std::to_string(copies), {{"worth", Money::Cents(worth, culture)}});
}

std::string Picked(const Engine::Text::Texts& texts, int picked, int size) {
    return texts.Format("tradeup.picked",
                        {{"picked", std::to_string(picked)}, {"size", std::to_string(size)}});
}

std::string PickedOfSkin(const Engine::Text::Texts& texts, int picked, int available) {
    return texts.Format("tradeup.picked_of_skin", {{"picked", std::to_string(picked)},
                                                   {"available", std::to_string(available)}});
}

std::string SignQuestion(const Engine::Text::Texts& texts, int size, const std::string& rarityName,
                         const std::string& nextName) {
    return texts.Count("tradeup.sign.message", static_cast<std::uint64_t>(size),
                       std::to_string(size), {{"rarity", rarityName}, {"next", nextName}});
}

// The name of the rarity to be gained fills the placeholder "rarity", the same one that NoOutcome
// fills with the contract's own rarity.
std::string OneOf(const Engine::Text::Texts& texts, const std::string& nextName) {
    return texts.Format("tradeup.one_of", {{"rarity", nextName}});
}

std::string NoOutcome(const Engine::Text::Texts& texts, const std::string& rarityName,
                      bool lastRarity) {
    // The last rarity is answered first and by name; any other contract without an outcome gets a
    // general text without placeholders.
    if (lastRarity) {
        return texts.Format("tradeup.highest_rarity", {{"rarity", rarityName}});
    }
    return texts.Get("tradeup.no_outcome");
}

std::string NoCopies(const Engine::Text::Texts& texts, const std::string& rarityName) {
    return texts.Format("tradeup.no_copies", {{"rarity", rarityName}});
}

} // namespace InventoryToolTexts
