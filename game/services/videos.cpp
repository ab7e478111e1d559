/*
 * Ties the shared interstitial button logic to the "videos" placement.
 */
#include "game/services/videos.h"

const std::string videos::video_ad = "videos";

videos::videos(std::string gameId) : ComponentOf(std::move(gameId), video_ad) {}
