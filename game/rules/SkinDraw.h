#pragma once

#include "engine/core/Random.h"

#include <vector>

struct CaseObject;
class RarityManager;

// The rarity-weighted draw of one skin of a case: each skin carries the full weight of its
// rarity, so skin i comes out with its weight over the case's total. The weights are read once
// per case, so the thirty draws of an opening walk a table of floats; the storage is kept for
// the next case.
class SkinDraw {
public:
    // Reads the weights of the case's skins in their list order.
    void Prepare(const CaseObject& caseObject, const RarityManager& rarities);

    int SkinCount() const { return static_cast<int>(weights.size()); }
    // The sum of the weights, added in double precision and rounded to float at the end.
    float TotalWeight() const { return totalWeight; }
    float Weight(int skin) const { return weights.at(static_cast<std::size_t>(skin)); }

    // One draw: a uniform r in [0, total] from `random`, then the first skin whose running float
    // sum reaches r. When rounding leaves the running sum just below r (r equal to the total),
    // the last skin with a weight above 0 is drawn. Throws std::out_of_range for a case without
    // skins, before drawing anything.
    int Draw(Engine::Random& random) const;
    // The skin the draw gives for r: the first whose running float sum reaches r, else the last
    // skin with a weight above 0 (or the first, when none has).
    int SkinAt(float r) const;

private:
    std::vector<float> weights;
    float totalWeight = 0;
    int lastWeighted = 0;
};
