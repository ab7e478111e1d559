#pragma once

#include "game/data/AuthoredContent.h"
#include "game/data/RarityManager.h"
#include "game/economy/CaseManager.h"

namespace Engine::Text {
class Culture;
}

// The catalog as the game holds it once started: the case registry and the rarity table, made
// from the content and put in the game's own order (the registry's start-up sort in the
// culture), so that case and skin indices are the game's own. No scene is made, no interface
// is built and no save is touched.
class GameCatalog {
public:
    GameCatalog(const AuthoredContent& content, const Engine::Text::Culture& culture);
    GameCatalog(const GameCatalog&) = delete;
    GameCatalog& operator=(const GameCatalog&) = delete;

    const CaseManager& Cases() const { return caseManager; }
    const RarityManager& Rarities() const { return rarityManager; }
    // The culture whose text order the catalog and the screens' lists follow.
    const Engine::Text::Culture& TextCulture() const { return culture; }

private:
    const Engine::Text::Culture& culture;
    CaseManager caseManager;
    RarityManager rarityManager;
};
