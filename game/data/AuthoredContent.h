#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Log.h"
#include "engine/tasks/Steps.h"
#include "engine/text/MessageCatalog.h"
#include "game/data/AdvertisingSettings.h"
#include "game/data/AppLinks.h"
#include "game/data/CaseList.h"
#include "game/data/JsonDocument.h"
#include "game/data/RarityList.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The timing of the reel of an opening.
struct ReelTuning {
    // The curve is read at elapsed time divided by this, in seconds.
    float transitionDuration = 0;
    // Progress of the reel over normalized time; it reaches 1 at its end.
    Engine::AnimationCurve animationCurve;
    // Pause between the reel's arrival and the result screen, in seconds.
    float timeToWaitAtEnd = 0;
};

// One named sound effect as the catalog lists it; the file is relative to the content folder.
struct SoundEntry {
    std::string soundName;
    std::string file;
    // 0 to 1: the loudness of the sound's source until the sound volume setting is first set.
    float volume = 1;
    // 0.1 to 3.
    float pitch = 1;
};

// Everything `content/catalog.json` holds: the catalog and every tuning value.
struct AuthoredContent {
    // The folder the document came from; icons and sounds are found relative to it.
    std::filesystem::path folder;
    float saveVersion = 0;
    float defaultNormalCurrency = 0;
    int inventoryMaxSize = 0;
    // The music source's own volume, 0 to 1: the music volume of a new save.
    float musicVolume = 1;
    // Sort modes by their enumeration values (case list: name 0, price 1; skin list: name 0,
    // price 1, rarity 2; inventory: name 0, price 1, rarity 2, amount 3).
    int casesSortMode = 0;
    int skinsSortMode = 0;
    int inventorySortMode = 0;
    ReelTuning reel;
    RarityList raritys;
    CaseList cases;
    // The named sound effects and the music playlist (files in play order); a catalog without
    // them plays nothing.
    std::vector<SoundEntry> sounds;
    std::vector<std::string> playlist;
    // The addresses the game opens, from `links.json` beside the catalog.
    AppLinks links;
    // From advertising.json beside the catalog, when there is one.
    AdvertisingSettings advertising;
    // The message catalogs of languages/, English first, then by tag.
    std::vector<Engine::Text::MessageCatalog> languages;
};

// A catalog that breaks a rule the game relies on; the message names the file, the JSON path and
// the rule.
using ContentError = DocumentError;

// A rarity's names in other languages (its optional "names") name at most this many languages,
// each name at most this many bytes of UTF-8.
inline constexpr std::size_t maxRarityNames = 64;
inline constexpr std::size_t maxRarityNameBytes = 64;

// Reads `catalog.json` already in memory (ContentLoader.h reads the folder); `fileLabel` names it
// in error messages. Throws ContentError and returns nothing half-made. Warnings go to `log`.
AuthoredContent ParseAuthoredContent(std::string_view text, const std::string& fileLabel,
                                     const Engine::Log& log);
// The same in two steps, the JSON parsed and then read into `content`, for a caller that does
// other work in between; `content` is half-made when a step throws.
Engine::Steps ParseAuthoredContentInSteps(std::string_view text, const std::string& fileLabel,
                                          const Engine::Log& log, AuthoredContent& content);
