#pragma once

// The wallet's section of the save.
struct CurrencyManagerSaveData {
    float normalCurrency = 0;
};
