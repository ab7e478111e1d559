/*
 * Keeps the live balance and its saved copy in step: loading fills both from the save, and
 * GetSaveData refreshes the copy from the live balance before returning it.
 */
#include "game/economy/CurrencyManager.h"

#include "engine/core/Singleton.h"
#include "game/save/SaveData.h"

Engine::WeakRef<CurrencyManager> CurrencyManager::instance;

void CurrencyManager::OnCreate() {
    Engine::ClaimInstanceSlot(instance, *this);
}

CurrencyManager::ClassSaveData CurrencyManager::DefaultSaveData() const {
    return ClassSaveData{defaultNormalCurrency};
}

CurrencyManager::ClassSaveData CurrencyManager::GetSaveData() {
    classSaveData.normalCurrency = normalCurrency;
    return classSaveData;
}

void CurrencyManager::LoadSaveData(const SaveData& saveData) {
    classSaveData = saveData.currencyManagerSaveData;
    normalCurrency = classSaveData.normalCurrency;
}
