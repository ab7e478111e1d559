#include "game/rules/ListOrder.h"

#include "game/ui/CaseUI.h"

#include <algorithm>
#include <numeric>

namespace {

// The screens sort their items stably with these comparators, from the registry's order.
template <class List, class Before> std::vector<int> StableOrder(const List& list, Before before) {
    std::vector<int> order(static_cast<std::size_t>(list.Count()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return before(*list[a], *list[b]); });
    return order;
}

} // namespace

std::vector<int> CaseListOrder(const CaseList& cases, int casesSortMode,
                               const Engine::Text::Culture& culture) {
    const auto mode = static_cast<CaseUI::CasesSortMode>(casesSortMode);
    return StableOrder(cases, [mode, &culture](const CaseObject& a, const CaseObject& b) {
        return CaseUI::CaseComesBefore(a, b, mode, culture);
    });
}

std::vector<int> SkinListOrder(const CaseObject& caseObject, int skinsSortMode,
                               const Engine::Text::Culture& culture) {
    const auto mode = static_cast<CaseUI::SkinsSortMode>(skinsSortMode);
    return StableOrder(caseObject.skins, [mode, &culture](const Skin& a, const Skin& b) {
        return CaseUI::SkinComesBefore(a, b, mode, culture);
    });
}
