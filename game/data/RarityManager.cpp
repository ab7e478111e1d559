/*
 * Answers lookups into the rarity table by row index; only the shown name also depends on the
 * language of the texts.
 */
#include "game/data/RarityManager.h"

#include "engine/core/Singleton.h"
#include "engine/platform/Platform.h"

Engine::WeakRef<RarityManager> RarityManager::instance;

void RarityManager::OnCreate() {
    Engine::ClaimInstanceSlot(instance, *this);
}

std::string RarityManager::GetRarityName(int index) const {
    return raritys[index]->rarityName;
}

std::string RarityManager::GetShownRarityName(int index) const {
    // The language is read at each call, so names follow a change of language.
    return raritys[index]->NameIn(GetPlatform().texts.Language());
}

Engine::Color RarityManager::GetRarityColor(int index) const {
    return raritys[index]->mainColor;
}

float RarityManager::GetRarityWeight(int index) const {
    return raritys[index]->weight;
}

std::string RarityManager::GetRairtySoundName(int index) const {
    return raritys[index]->soundName;
}
