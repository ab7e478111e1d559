#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WeakRef.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/economy/Economy.h"
#include "game/rules/SkinDraw.h"
#include "game/widgets/UIManager.h"

#include <vector>

// Opening many cases at once: charges the whole count, draws each opening as a single one would
// (OpeningDraw.h), and shows every drop on the bulk result (screen 12) with a keep or sell
// choice each. The drops are kept by default while the inventory has room, in the order drawn,
// the rest sold; a sold drop can be kept only while there is room. "Sell all" or "Done" apply
// every choice at once (one save, one statistics write) and return to the case's inspection.
// The drops appear one after another within maxRevealSeconds, then the rarity sound of the best
// (the rarest, the first of equals) plays once; a tap skips to the end and quick open skips the
// reveal.
class BulkOpening : public Engine::ComponentOf<BulkOpening> {
public:
    Engine::WeakRef<UIManager> mainUIManager;
    Engine::WeakRef<Engine::UI::Label> br_TitleText;
    Engine::WeakRef<Engine::UI::Label> br_TotalWorthText;
    // What the choices come to: how many are kept and what the rest sell for.
    Engine::WeakRef<Engine::UI::Label> br_SummaryText;
    // maxCount rows with a ThisBulkDropUI each, in the order drawn; a row per drop is shown.
    Engine::WeakRef<Engine::SceneObject> br_DropList;
    // Over the screen while the drops appear: a tap on it skips to the end.
    Engine::WeakRef<Engine::SceneObject> br_SkipReveal;
    ENGINE_REFERENCES(mainUIManager, br_TitleText, br_TotalWorthText, br_SummaryText, br_DropList,
                      br_SkipReveal)

    static Engine::WeakRef<BulkOpening> instance;
    static constexpr int maxCount = 10;
    static constexpr float maxRevealSeconds = 1.5f;

    // Opens `count` (1 to maxCount) of the registry's case `caseIndex`: the case inspection's
    // Open 5 and Open 10. Nothing happens for a case without skins. Whether the wallet and the
    // daily limit allow it is the buttons' to decide.
    static void OpenMany(int caseIndex, int count);
    void SkipReveal();
    void SetKept(int dropIndex, bool keep);
    void SellAll();
    void Done();

    // The drops of the last opening, in the order drawn, with the choices as they stand.
    const std::vector<Economy::Drop>& Drops() const { return drops; }
    bool Revealing() const { return revealing; }

protected:
    void OnCreate() override;

private:
    void Open(int caseIndex, int count);
    Engine::Task Reveal();
    void FinishReveal();
    void ShowChoices();
    void Settle();

    std::vector<Economy::Drop> drops;
    int room = 0;
    bool revealing = false;
    SkinDraw draw;
};
