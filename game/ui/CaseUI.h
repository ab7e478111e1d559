#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WeakRef.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Outline.h"
#include "engine/ui/ScrollView.h"
#include "game/rules/CaseOdds.h"
#include "game/rules/ListOrder.h"
#include "game/widgets/Gradient.h"
#include "game/widgets/ObjectPooler.h"
#include "game/widgets/UIManager.h"

#include <cstdint>

namespace Engine::Text {
class Culture;
}

struct CaseObject;
struct Skin;

// The case browser: the case list (screen 1), one case's inspection view with its Open button
// (screen 2), that case's skin list (screen 3) and one skin's inspection (screen 4).
class CaseUI : public Engine::ComponentOf<CaseUI> {
public:
    using CasesSortMode = ::CasesSortMode;
    using SkinsSortMode = ::SkinsSortMode;

    Engine::WeakRef<ObjectPooler> objectPooler;
    Engine::WeakRef<UIManager> mainUIManager;

    CasesSortMode casesSortMode = CasesSortMode::name;
    Engine::WeakRef<Engine::SceneObject> c_Layout;
    Engine::WeakRef<Engine::UI::ScrollView> c_ScrollRect;

    Engine::WeakRef<Engine::UI::Label> ic_NameText;
    Engine::WeakRef<Engine::UI::Label> ic_CostText;
    Engine::WeakRef<Brackenfold::Gradient::Gradient> ic_RarityGradient;
    Engine::WeakRef<Engine::UI::Outline> ic_RarityOutline;
    Engine::WeakRef<Engine::UI::Image> ic_IconImage;
    Engine::WeakRef<Engine::UI::Button> ic_OpenButton;
    // Opening several at once, each button with its total cost under its caption.
    Engine::WeakRef<Engine::UI::Button> ic_Open10Button;
    Engine::WeakRef<Engine::UI::Button> ic_Open5Button;
    Engine::WeakRef<Engine::UI::Label> ic_Open10CostText;
    Engine::WeakRef<Engine::UI::Label> ic_Open5CostText;
    // Shown once today's openings reach the player's daily limit.
    Engine::WeakRef<Engine::SceneObject> ic_DailyLimitText;
    Engine::WeakRef<Engine::SceneObject> ic_InventoryFullPanel;
    // One row per row of the rarity table, in its order; a row holds a label and is shown while
    // the inspected case can give that rarity.
    Engine::WeakRef<Engine::SceneObject> ic_OddsList;
    Engine::WeakRef<Engine::UI::Label> ic_ExpectedWorthText;
    // The expected worth as a share of the cost; empty for a case that costs nothing.
    Engine::WeakRef<Engine::UI::Label> ic_ExpectedShareText;

    SkinsSortMode skinsSortMode = SkinsSortMode::name;
    Engine::WeakRef<Engine::UI::Label> s_CaseNameText;
    Engine::WeakRef<Engine::SceneObject> s_Layout;
    Engine::WeakRef<Engine::UI::ScrollView> s_ScrollRect;

    Engine::WeakRef<Engine::UI::Label> is_NameText;
    Engine::WeakRef<Brackenfold::Gradient::Gradient> is_RarityGradient;
    Engine::WeakRef<Engine::UI::Outline> is_RarityOutline;
    Engine::WeakRef<Engine::UI::Image> is_IconImage;
    Engine::WeakRef<Engine::UI::Label> is_RarityText;
    Engine::WeakRef<Engine::UI::Label> is_WorthText;
    Engine::WeakRef<Engine::UI::Label> is_ChanceText;
    ENGINE_REFERENCES(objectPooler, mainUIManager, c_Layout, c_ScrollRect, ic_NameText, ic_CostText,
                      ic_RarityGradient, ic_RarityOutline, ic_IconImage, ic_OpenButton,
                      ic_Open10Button, ic_Open5Button, ic_Open10CostText, ic_Open5CostText,
                      ic_DailyLimitText, ic_InventoryFullPanel, ic_OddsList, ic_ExpectedWorthText,
                      ic_ExpectedShareText, s_CaseNameText, s_Layout, s_ScrollRect, is_NameText,
                      is_RarityGradient, is_RarityOutline, is_IconImage, is_RarityText,
                      is_WorthText, is_ChanceText)

    static Engine::WeakRef<CaseUI> instance;
    int selectedCaseIndex = 0;
    // Opens a case: the opening stands above the browser, so the scene hands it in.
    void (*openCase)(int caseIndex) = nullptr;
    // Opens `count` at once (the bulk opening stands above the browser too).
    void (*openMany)(int caseIndex, int count) = nullptr;
    // Readies the opening of a case while it is inspected, so that its first frame has less to do.
    void (*prepareOpening)(int caseIndex) = nullptr;

    void LoadCasesUI();
    void InspectCaseUI();
    void Spin();
    void OpenTen();
    void OpenFive();
    void LoadPreviewSkinsUI();
    void InspectPreviewSkinUI(int skinIndex);

protected:
    void OnCreate() override;

private:
    CaseOdds SelectedOdds() const;
    void OpenSeveral(int count);
    // Reads the icons of the case's skins, a few a frame, while its inspection shows, and has the
    // draw device ready them: the reel then draws them from its first frame without decoding or
    // uploading an image between its frames.
    Engine::Task ReadSkinIcons(int caseIndex);
    // The inspection's odds rows and expected worth for the selected case.
    void ShowOdds();
};
