#pragma once

#include <string>

namespace Engine::Text {
class Culture;
class Texts;
} // namespace Engine::Text

// The texts the inventory's tools and the trade-up screen write, from `texts` in the language
// shown, numbers in `culture` (money: game/rules/Money.h, chances: CaseTexts). Rarity
// names are the content's, as they stand.
namespace InventoryToolTexts {

// "Sell 5 duplicates for UC106.00? …": the sale of every duplicate, asked first.
std::string SellDuplicatesQuestion(const Engine::Text::Texts& texts, int copies, double worth,
                                   const Engine::Text::Culture& culture);

// "3/10 picked": the copies put into the contract.
std::string Picked(const Engine::Text::Texts& texts, int picked, int size);
// "2 of 5": the copies of one skin picked, of those that can be.
std::string PickedOfSkin(const Engine::Text::Texts& texts, int picked, int available);
// "The 10 Rare copies are given up for one Epic skin. …": what it takes and what it can give.
std::string SignQuestion(const Engine::Text::Texts& texts, int size, const std::string& rarityName,
                         const std::string& nextName);
// "One Rare skin of these:": the caption over the outcomes.
std::string OneOf(const Engine::Text::Texts& texts, const std::string& nextName);
// The outcome list's caption when the contract can give nothing: why.
std::string NoOutcome(const Engine::Text::Texts& texts, const std::string& rarityName,
                      bool lastRarity);
// The skin list's notice when the rarity has no copies that can go into a contract.
std::string NoCopies(const Engine::Text::Texts& texts, const std::string& rarityName);

} // namespace InventoryToolTexts
