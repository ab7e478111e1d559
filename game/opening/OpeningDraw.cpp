/*
 * Draws one opening's skins and its stop from a single random source, in a fixed order.
 */
#include "game/opening/OpeningDraw.h"

#include <stdexcept>

OpeningDraws DrawOpening(const SkinDraw& draw, Engine::Random& random, float stopFrom,
                         float stopTo) {
    if (draw.SkinCount() == 0) {
        throw std::out_of_range("a case without skins has nothing to draw");
    }
    OpeningDraws draws;
    for (int c = 0; c < Reel::cardCount; ++c) {
        draws.cards[static_cast<std::size_t>(c)] = draw.Draw(random);
        // Drawing the stop elsewhere would change which skins a seed gives to cards 25 to 29.
        if (c == Reel::winningCard) {
            draws.stop = random.Range(stopFrom, stopTo);
        }
    }
    return draws;
}
