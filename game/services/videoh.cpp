/*
 * Ties the shared interstitial button logic to the "videoh" placement.
 */
#include "game/services/videoh.h"

const std::string videoh::video_ad = "videoh";

videoh::videoh(std::string gameId) : ComponentOf(std::move(gameId), video_ad) {}
