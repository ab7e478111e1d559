#include "app/GameCatalog.h"

#include "game/data/CaseManager.h"
#include "game/data/RarityManager.h"

GameCatalog::GameCatalog(const AuthoredContent& content) {
    // The same objects, in the same order, as the game's own scene makes them.
    Engine::SceneObject& managers = scene.CreateObject("Managers");
    caseManager = &scene.CreateObject("CaseManager", &managers).AddComponent<CaseManager>();
    caseManager->casesData.CopyFrom(content.cases);
    rarityManager = &scene.CreateObject("RarityManager", &managers).AddComponent<RarityManager>();
    rarityManager->raritys.CopyFrom(content.raritys);
    scene.Start();
}
