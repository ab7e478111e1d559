/*
 * Ties the shared interstitial button logic to the "video" placement.
 */
#include "game/services/InterstitialAd.h"

const std::string InterstitialAd::video_ad = "video";

InterstitialAd::InterstitialAd(std::string gameId) : ComponentOf(std::move(gameId), video_ad) {}
