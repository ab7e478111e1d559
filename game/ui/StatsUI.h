#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WeakRef.h"
#include "engine/text/Culture.h"
#include "engine/text/Texts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

// The statistics screen (screen 11): filled from the statistics each time it is shown.
class StatsUI : public Engine::ComponentOf<StatsUI> {
public:
    Engine::WeakRef<Engine::UI::Label> statsOpeningsText;
    Engine::WeakRef<Engine::UI::Label> statsSpentText;
    Engine::WeakRef<Engine::UI::Label> statsWonText;
    Engine::WeakRef<Engine::UI::Label> statsSalesText;
    Engine::WeakRef<Engine::UI::Label> statsBalanceText;
    // The trade-up contracts signed, and the worth they took and gave.
    Engine::WeakRef<Engine::UI::Label> statsContractsText;
    Engine::WeakRef<Engine::UI::Label> statsContractsWorthText;
    Engine::WeakRef<Engine::UI::Label> statsBestDropText;
    Engine::WeakRef<Engine::UI::Label> statsBestDropWorthText;
    Engine::WeakRef<Engine::UI::Image> statsBestDropRarityImage;
    // The best drop's rarity shape (game/widgets/RarityMark.h), for players who cannot tell its colour.
    Engine::WeakRef<Engine::UI::Label> statsBestDropRarityMark;
    // One row per rarity of the table, in its order, named after it; its labels are named
    // "NAME Won" and "NAME Expected".
    Engine::WeakRef<Engine::SceneObject> statsRarityList;
    // Rows to fill, one per case opened (more are copied from the first when the statistics name
    // cases the catalog no longer has): labels statsCaseNameText, statsCaseOpeningsText.
    Engine::WeakRef<Engine::SceneObject> statsCaseList;
    // Statistics::historyLength rows to fill, newest first: an image (the rarity colour) and the
    // labels dropRarityMark (the rarity's shape), dropSkinText, dropCaseText, dropWorthText.
    Engine::WeakRef<Engine::SceneObject> statsHistoryList;
    Engine::WeakRef<Engine::SceneObject> resetStatsWarningUI;
    // The confirmation's message: while a daily limit is set it also says that today's openings
    // still count towards it (today.json is not reset).
    Engine::WeakRef<Engine::UI::Label> resetStatsMessageText;
    // How many entries the drop log holds.
    Engine::WeakRef<Engine::UI::Label> statsLogCountText;
    ENGINE_REFERENCES(statsOpeningsText, statsSpentText, statsWonText, statsSalesText,
                      statsBalanceText, statsContractsText, statsContractsWorthText,
                      statsBestDropText, statsBestDropWorthText, statsBestDropRarityImage,
                      statsBestDropRarityMark, statsRarityList, statsCaseList, statsHistoryList,
                      resetStatsWarningUI, resetStatsMessageText, statsLogCountText)
    // The catalog's order of the case list, which the case rows follow.
    int casesSortMode = 0;

    void Refresh();
    // "1 entry in the drop log", "12 entries in the drop log", in the language shown.
    static std::string LogCountText(const Engine::Text::Texts& texts, std::size_t entries);
    // "UC14.50 given up · UC50.00 received", in the language and the culture shown.
    static std::string ContractsWorthText(const Engine::Text::Texts& texts,
                                          const Engine::Text::Culture& culture, double given,
                                          double received);
    // The catalogs' keys of the confirmation's two messages.
    static constexpr const char* resetMessage = "stats.reset.message";
    static constexpr const char* resetMessageWithLimit = "stats.reset.message.daily_limit";
    void ShowResetStatsWarningUI();
    void HideResetStatsWarningUI();
    // Clears the statistics and the drop log (not the inventory) and shows them again.
    void ResetStatistics();

protected:
    void OnEnable() override;
};
