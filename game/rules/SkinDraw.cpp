/*
 * Picks a skin by laying the weights end to end and finding the stretch in which a random number
 * falls. Prepare must run first for each case, since Draw reads only the stored table.
 */
#include "game/rules/SkinDraw.h"

#include "game/data/CaseObject.h"
#include "game/data/RarityManager.h"

#include <stdexcept>

void SkinDraw::Prepare(const CaseObject& caseObject, const RarityManager& rarities) {
    weights.clear();
    double total = 0;
    lastWeighted = 0;
    for (int i = 0; i < caseObject.skins.Count(); ++i) {
        const float weight = rarities.GetRarityWeight(caseObject.skins[i]->rarityIndex);
        weights.push_back(weight);
        total += weight;
        if (weight > 0) {
            lastWeighted = i;
        }
    }
    totalWeight = static_cast<float>(total);
}

int SkinDraw::Draw(Engine::Random& random) const {
    if (weights.empty()) {
        throw std::out_of_range("a case without skins cannot be drawn from");
    }
    return SkinAt(random.Range(0, totalWeight));
}

int SkinDraw::SkinAt(float r) const {
    float sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        // With weights 70, 20 and 10, r = 75 passes 70 and stops at 90, giving index 1.
        if (sum >= r) {
            return static_cast<int>(i);
        }
    }
    return lastWeighted;
}
