#pragma once

#include <string>

namespace Engine::Text {
class Culture;
}

// The texts the inventory's tools and the trade-up screen write, numbers in `culture` (money:
// game/rules/Money.h, chances: CaseTexts).
namespace InventoryToolTexts {

// The filter's first entry.
inline constexpr const char* all = "All";
// The empty list's notice while the filter hides every owned skin.
inline constexpr const char* filteredHeading = "Nothing here";
inline constexpr const char* filteredMessage = "No skin you own matches this filter. Choose All "
                                               "to see every one.";
// The notice while nothing at all is owned, as the scene authors it.
inline constexpr const char* emptyHeading = "Your inventory is empty";
inline constexpr const char* emptyMessage =
    "Open a case and keep the skin you win: it waits for you here, ready to sell.";

// "Sell 5 duplicates for UC106.00? …": the sale of every duplicate, asked first.
std::string SellDuplicatesQuestion(int copies, double worth, const Engine::Text::Culture& culture);

// "3/10 picked": the copies put into the contract.
std::string Picked(int picked, int size);
// "2 of 5": the copies of one skin picked, of those that can be.
std::string PickedOfSkin(int picked, int available);
// "Sign the contract? …": what it takes and what it can give.
std::string SignQuestion(int size, const std::string& rarityName, const std::string& nextName);
// The outcome list's caption before anything is picked.
inline constexpr const char* pickToSee = "Pick copies to see what the contract can give.";
// "One Rare skin of these:": the caption over the outcomes.
std::string OneOf(const std::string& nextName);
// The outcome list's caption when the contract can give nothing: why.
std::string NoOutcome(const std::string& rarityName, bool lastRarity);
// The skin list's notice when the rarity has no copies that can go into a contract.
std::string NoCopies(const std::string& rarityName);

} // namespace InventoryToolTexts
