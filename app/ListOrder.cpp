#include "app/ListOrder.h"

#include <algorithm>
#include <numeric>

namespace {

// The screens' comparators; until they exist the lists keep the registry's order.
bool CaseComesBefore(const CaseObject&, const CaseObject&, int) {
    return false;
}
bool SkinComesBefore(const Skin&, const Skin&, int) {
    return false;
}

// The screens sort their items stably, starting from the registry's order.
template <class List, class Before> std::vector<int> StableOrder(const List& list, Before before) {
    std::vector<int> order(static_cast<std::size_t>(list.Count()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return before(*list[a], *list[b]); });
    return order;
}

} // namespace

std::vector<int> CaseListOrder(const CaseList& cases, int casesSortMode) {
    return StableOrder(cases, [casesSortMode](const CaseObject& a, const CaseObject& b) {
        return CaseComesBefore(a, b, casesSortMode);
    });
}

std::vector<int> SkinListOrder(const CaseObject& caseObject, int skinsSortMode) {
    return StableOrder(caseObject.skins, [skinsSortMode](const Skin& a, const Skin& b) {
        return SkinComesBefore(a, b, skinsSortMode);
    });
}
