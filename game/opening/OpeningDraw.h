#pragma once

#include "engine/core/Random.h"
#include "game/rules/SkinDraw.h"

#include <array>

// The reel of one opening: 30 cards, the prize on card 24.
namespace Reel {
inline constexpr int cardCount = 30;
inline constexpr int winningCard = 24;
} // namespace Reel

// What one opening draws on the random source.
struct OpeningDraws {
    // The skin of each card of the reel, by its index in the case.
    std::array<int, Reel::cardCount> cards{};
    // Where the reel stops.
    float stop = 0;

    int Winner() const { return cards[Reel::winningCard]; }
};

// The draws of one opening in the reel's order: a skin for each card, and right after the
// winning card's the stop, a uniform float from `stopFrom` to `stopTo` (the winning card's span).
// Opening many cases draws each opening so, the reel's other cards and the stop included, so
// that a seed gives the same skins whether the cases are opened one by one or at once. Throws
// std::out_of_range for a case without skins, before drawing anything.
OpeningDraws DrawOpening(const SkinDraw& draw, Engine::Random& random, float stopFrom,
                         float stopTo);
