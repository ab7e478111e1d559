#pragma once

#include "engine/core/Scene.h"
#include "game/data/AuthoredContent.h"

class CaseManager;
class RarityManager;

// The catalog as the game holds it once started: the case registry and the rarity table, made
// from the content in a scene of their own and started, so that case and skin indices are the
// game's own (the registry's start-up sort). No interface is built and no save is touched.
class GameCatalog {
public:
    explicit GameCatalog(const AuthoredContent& content);
    GameCatalog(const GameCatalog&) = delete;
    GameCatalog& operator=(const GameCatalog&) = delete;

    const CaseManager& Cases() const { return *caseManager; }
    const RarityManager& Rarities() const { return *rarityManager; }

private:
    Engine::Scene scene;
    CaseManager* caseManager = nullptr;
    RarityManager* rarityManager = nullptr;
};
