#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "game/save/CurrencyManagerSaveData.h"

class SaveData;

// Holds the wallet. Other code changes normalCurrency directly; it has no bounds and no rounding.
class CurrencyManager : public Engine::ComponentOf<CurrencyManager> {
public:
    using ClassSaveData = CurrencyManagerSaveData;

    float defaultNormalCurrency = 0;
    static Engine::WeakRef<CurrencyManager> instance;
    ClassSaveData classSaveData;
    float normalCurrency = 0;

    ClassSaveData DefaultSaveData() const;
    ClassSaveData GetSaveData();
    void LoadSaveData(const SaveData& saveData);

protected:
    void OnCreate() override;
};
