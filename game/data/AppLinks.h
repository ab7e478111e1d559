#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// A link button of the About panel: its caption and the address it opens.
struct GenericLink {
    std::string caption;
    std::string url;
};

// Every address the game opens in the system's browser, as `content/links.json` holds them.
struct AppLinks {
    // The game's page in the app store, where the player rates it.
    std::string rateURL;
    // The maker's pages.
    std::string instagram;
    std::string facebook;
    // The maker's developer page in the app store (its other games), in English, US store.
    std::string moregames;
    std::string Youtobe;
    // The About panel's link buttons, in order.
    std::vector<GenericLink> links;
};

// The About panel has room for this many link buttons.
inline constexpr std::size_t maximumGenericLinks = 3;
// Longer captions do not fit a link button.
inline constexpr std::size_t maximumLinkCaption = 32;

// Reads `links.json` already in memory (ContentLoader.h reads the folder); `fileLabel` names it in
// error messages. Throws DocumentError (ContentError) naming the file and the entry, and returns
// nothing half-read.
AppLinks ParseAppLinks(std::string_view text, const std::string& fileLabel);
