/*
 * Produces display orders as vectors of indices and leaves the lists themselves untouched. The two
 * list functions turn the stored mode number into its enumeration and pass a comparator to the
 * local StableOrder, which sorts positions instead of objects. The comparators reduce each mode to
 * a name comparison, or to a key with the name as tie-breaker. Items that still compare equal keep
 * their list order.
 */
#include "game/rules/ListOrder.h"

#include "engine/core/StableOrder.h"
#include "engine/text/Collation.h"
#include "game/data/CaseObject.h"

namespace {

// The screens sort their items stably with these comparators, from the registry's order.
template <class List, class Before> std::vector<int> StableOrder(const List& list, Before before) {
    // Only positions are sorted. With costs 5, 2, 5 and names B, A, A in price mode the result is
    // 1, 2, 0: the cheapest first, then the two equal costs by name.
    const std::vector<std::size_t> order = Engine::StableOrder(
        static_cast<std::size_t>(list.Count()), [&](std::size_t a, std::size_t b) {
            return before(*list[static_cast<int>(a)], *list[static_cast<int>(b)]);
        });
    return std::vector<int>(order.begin(), order.end());
}

bool NameBefore(const std::string& a, const std::string& b, const Engine::Text::Culture& culture) {
    return Engine::Text::CompareText(a, b, culture) < 0;
}

// The first key decides unless the two are equal; then the name does.
template <class Key>
bool KeyThenName(Key a, Key b, const std::string& nameA, const std::string& nameB,
                 const Engine::Text::Culture& culture) {
    if (a != b) {
        return a < b;
    }
    return NameBefore(nameA, nameB, culture);
}

} // namespace

bool CaseComesBefore(const CaseObject& a, const CaseObject& b, CasesSortMode mode,
                     const Engine::Text::Culture& culture) {
    switch (mode) {
    case CasesSortMode::name:
        return NameBefore(a.caseName, b.caseName, culture);
    case CasesSortMode::price:
        // The authored cost, also for a free case: it sorts among the cases of its cost.
        return KeyThenName(a.normalCurrencyOpenCost, b.normalCurrencyOpenCost, a.caseName,
                           b.caseName, culture);
    }
    // Reached when the number cast in CaseListOrder matches no mode. False for both (a, b) and (b,
    // a) makes all items equal, so the stable sort returns 0, 1, 2 and so on.
    return false;
}

bool SkinComesBefore(const Skin& a, const Skin& b, SkinsSortMode mode,
                     const Engine::Text::Culture& culture) {
    switch (mode) {
    case SkinsSortMode::name:
        return NameBefore(a.skinName, b.skinName, culture);
    case SkinsSortMode::price:
        return KeyThenName(a.normalCurrencyWorth, b.normalCurrencyWorth, a.skinName, b.skinName,
                           culture);
    case SkinsSortMode::rarity:
        // Compares positions in the rarity table, so the skin with the lower index comes first
        // whatever the rarities are called.
        return KeyThenName(a.rarityIndex, b.rarityIndex, a.skinName, b.skinName, culture);
    }
    return false;
}

std::vector<int> CaseListOrder(const CaseList& cases, int casesSortMode,
                               const Engine::Text::Culture& culture) {
    const auto mode = static_cast<CasesSortMode>(casesSortMode);
    return StableOrder(cases, [mode, &culture](const CaseObject& a, const CaseObject& b) {
        return CaseComesBefore(a, b, mode, culture);
    });
}

std::vector<int> SkinListOrder(const CaseObject& caseObject, int skinsSortMode,
                               const Engine::Text::Culture& culture) {
    const auto mode = static_cast<SkinsSortMode>(skinsSortMode);
    return StableOrder(caseObject.skins, [mode, &culture](const Skin& a, const Skin& b) {
        return SkinComesBefore(a, b, mode, culture);
    });
}
