/*
 * Keeps the advertisement-removal flag and a count of played games in live fields, and copies both
 * to and from a save record. RemoveAdvertisements sets the flag before it asks for a save. Other
 * code asks through a static query that needs no manager in hand.
 */
#include "game/services/ADManager.h"

#include "engine/core/Singleton.h"
#include "game/audio/AudioManager.h"
#include "game/save/SaveData.h"
#include "game/save/SaveLoadManager.h"

Engine::WeakRef<ADManager> ADManager::instance;

void ADManager::OnCreate() {
    Engine::ClaimInstanceSlot(instance, *this);
}

void ADManager::RemoveAdvertisements() {
    AudioManager::instance->PlaySound("UIClick");
    removedAdvertisements = true;
    SaveLoadManager::instance->Save();
}

bool ADManager::AdvertisementsRemoved() {
    const ADManager* manager = instance.Get();
    return manager != nullptr && manager->removedAdvertisements;
}

ADManager::ClassSaveData ADManager::DefaultSaveData() const {
    return ClassSaveData{};
}

ADManager::ClassSaveData ADManager::GetSaveData() {
    // The record is refreshed only here and on loading, so between those calls it can lag behind
    // the live fields.
    classSaveData.playedGames = playedGames;
    classSaveData.removedAdvertisements = removedAdvertisements;
    return classSaveData;
}

void ADManager::LoadSaveData(const SaveData& saveData) {
    classSaveData = saveData.adManagerSaveData;
    playedGames = classSaveData.playedGames;
    removedAdvertisements = classSaveData.removedAdvertisements;
}
