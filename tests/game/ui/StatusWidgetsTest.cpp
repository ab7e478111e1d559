/*
 * Checks two widgets that poll a manager once per frame instead of being told about changes. Each
 * test writes a plain field of the manager, runs a frame, and reads the label or button the widget
 * drives. The frame in between is essential, since nothing reaches the interface before it.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/economy/CurrencyManager.h"
#include "game/services/ADManager.h"
#include "game/ui/CurrencyUI.h"
#include "game/ui/StoreUI.h"
#include "tests/engine/ui/InterfaceScene.h"

#include <gtest/gtest.h>

namespace {

using Engine::SceneObject;
using Engine::UI::Button;
using Engine::UI::ControlState;
using Engine::UI::Label;
using EngineTest::InterfaceScene;

TEST(CurrencyUI, EveryWalletLabelShowsUCAndTheWholeAmountOnEveryPass) {
    InterfaceScene ui;
    // Fixes the culture, whose group separator is a comma, so that a grouped amount would show up
    // as UC1,235 and fail.
    ui.scene.platform.culture = Engine::Text::Culture("en-US");
    auto& wallet = ui.scene.CreateObject("CurrencyManager").AddComponent<CurrencyManager>();
    auto& widget = ui.scene.CreateObject("CurrencyUI").AddComponent<CurrencyUI>();
    std::vector<Label*> labels;
    for (int i = 0; i < 3; ++i) {
        labels.push_back(
            &ui.Element("wallet", nullptr, 0, 40.0f * i, 200, 40).AddComponent<Label>());
        widget.normalCurrencyTexts.Add(labels.back());
    }
    wallet.normalCurrency = 734.4f;
    ui.Frame();
    for (Label* label : labels) {
        EXPECT_EQ(label->Text(), "UC734");
    }

    // A float holds 1234.5 exactly, so this is a true tie: rounding halves to even would give 1234
    // instead of 1235.
    wallet.normalCurrency = 1234.5f; // halves away from zero, no group separator
    ui.Frame();
    for (Label* label : labels) {
        EXPECT_EQ(label->Text(), "UC1235");
    }

    // Rewritten on every pass: a label changed elsewhere is put right at the next one.
    labels[1]->SetText("stale");
    ui.Frame();
    EXPECT_EQ(labels[1]->Text(), "UC1235");
}

TEST(StoreUI, TheRemoveAdvertisementsButtonIsDisabledFromThePassAfterTheFlagIsSet) {
    InterfaceScene ui;
    auto& ads = ui.scene.CreateObject("ADManager").AddComponent<ADManager>();
    auto& store = ui.scene.CreateObject("StoreUI").AddComponent<StoreUI>();
    auto& button = ui.Element("remove ads", nullptr, 0, 0, 100, 40).AddComponent<Button>();
    store.removedAdvertisementsButton = &button;
    // Starts disabled, so the first pass has to enable the button itself for the next check to
    // hold.
    button.SetInteractable(false);
    ui.Frame();
    EXPECT_TRUE(button.Interactable());

    ads.removedAdvertisements = true;
    // Setting the flag does not touch the button; only the next pass carries it over.
    EXPECT_TRUE(button.Interactable());
    ui.Frame();
    EXPECT_FALSE(button.Interactable());
    EXPECT_EQ(button.State(), ControlState::Disabled);
}

} // namespace
