/*
 * Builds the game's scene and checks that its objects, components and links are the ones other
 * code looks up by name or index. A table of names per screen drives the first test, which finds
 * each object below its screen's root and checks for the expected component. The next tests check
 * the two screen switchers entry by entry, then the wallet labels and the scroll views. The last
 * ones show a screen, run a frame where the widgets need one, click by name and compare the state
 * behind the button. Screen indices recur throughout, so the order of the main switcher's entries
 * matters to several tests.
 */
#include "engine/draw/WorldSprite.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Outline.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/audio/AudioManager.h"
#include "game/services/ADManager.h"
#include "game/ui/CurrencyUI.h"
#include "game/ui/StoreUI.h"
#include "game/widgets/EqualPadding.h"
#include "game/widgets/Gradient.h"
#include "tests/game/scene/SceneFixture.h"

#include <set>
#include <vector>

namespace {

using Engine::SceneObject;

// What a named object is expected to carry. A new enumerator needs a branch in both KindName and
// Carries, or the lookup test fails for it with a question mark as its description.
enum class Kind {
    Label,
    Image,
    Button,
    Toggle,
    Slider,
    ScrollView,
    Gradient,
    Outline,
    Grid,
    Switcher,
    Object
};

// Gives the words, article included, that complete the failure message "... is not a label".
const char* KindName(Kind kind) {
    switch (kind) {
    case Kind::Label:
        return "a label";
    case Kind::Image:
        return "an image";
    case Kind::Button:
        return "a button";
    case Kind::Toggle:
        return "a toggle";
    case Kind::Slider:
        return "a slider";
    case Kind::ScrollView:
        return "a scroll view";
    case Kind::Gradient:
        return "a gradient";
    case Kind::Outline:
        return "an outline";
    case Kind::Grid:
        return "a grid with equal padding";
    case Kind::Switcher:
        return "a screen switcher";
    case Kind::Object:
        return "an object";
    }
    // Reached only by a value without a branch above. Leaving out a default branch lets a compiler
    // warn about an enumerator that was forgotten.
    return "?";
}

// Turns a Kind into a question about the components of the object that was found. The caller has
// already made sure that the object exists.
bool Carries(const SceneObject& object, Kind kind) {
    switch (kind) {
    case Kind::Label:
        return object.GetComponent<Engine::UI::Label>() != nullptr;
    case Kind::Image:
        return object.GetComponent<Engine::UI::Image>() != nullptr;
    case Kind::Button:
        return object.GetComponent<Engine::UI::Button>() != nullptr;
    case Kind::Toggle:
        return object.GetComponent<Engine::UI::Toggle>() != nullptr;
    case Kind::Slider:
        return object.GetComponent<Engine::UI::Slider>() != nullptr;
    case Kind::ScrollView:
        return object.GetComponent<Engine::UI::ScrollView>() != nullptr;
    case Kind::Gradient:
        return object.GetComponent<Brackenfold::Gradient::Gradient>() != nullptr;
    case Kind::Outline:
        return object.GetComponent<Engine::UI::Outline>() != nullptr;
    case Kind::Grid:
        // A grid passes only with both components, so a GridLayout without its EqualPadding is
        // reported as well.
        return object.GetComponent<Engine::UI::GridLayout>() != nullptr &&
               object.GetComponent<Brackenfold::UI::EqualPadding>() != nullptr;
    case Kind::Switcher:
        // The same component type switches the main screens and the tabs of the settings screen.
        return object.GetComponent<UIManager>() != nullptr;
    case Kind::Object:
        // For panels and list containers whose presence under the right name is all that is asked;
        // the lookup before this call has settled that.
        return true;
    }
    return false;
}

// One expectation about one object. To ask for two components on the same object, the name is
// listed twice, as the table does with Case UI_Prefab, once for its gradient and once for its
// button.
struct Named {
    const char* name;
    Kind kind;
};

struct ScreenNames {
    // The object the names are looked up under.
    const char* root;
    // Names need to be findable only within their root, since several recur: s_ScrollRect and
    // s_Layout exist under both SkinListScreen and InventoryScreen, and ChangeUI(0) under many
    // screens.
    std::vector<Named> names;
};

// The names that scripts, tests and the screen controllers find, per screen.
const std::vector<ScreenNames>& NameTable() {
    // Built at the first call and kept, so the returned reference stays valid. The numbers in
    // names such as ChangeUI(7) agree with the main switcher's indices, where 7 is StoreScreen and
    // 11 is StatsScreen; a change to the order of screens therefore concerns these names too. The
    // two main menus have separate rows because ShowQuitWarningUI is expected in noMobileMainMenu
    // alone.
    static const std::vector<ScreenNames> table = {
        {"normalMainMenu",
         {{"LoadCasesUI", Kind::Button},
          {"LoadInventoryUI", Kind::Button},
          {"ChangeUI(7)", Kind::Button},
          {"ChangeUI(11)", Kind::Button},
          {"LoadAudioSettingsUI", Kind::Button},
          {"normalCurrencyTexts", Kind::Label}}},
        {"noMobileMainMenu",
         {{"LoadCasesUI", Kind::Button},
          {"LoadInventoryUI", Kind::Button},
          {"ChangeUI(7)", Kind::Button},
          {"ChangeUI(11)", Kind::Button},
          {"LoadAudioSettingsUI", Kind::Button},
          {"ShowQuitWarningUI", Kind::Button},
          {"normalCurrencyTexts", Kind::Label}}},
        {"CaseListScreen",
         {{"ChangeUI(0)", Kind::Button},
          {"normalCurrencyTexts", Kind::Label},
          {"c_ScrollRect", Kind::ScrollView},
          {"c_Layout", Kind::Grid}}},
        {"CaseInspectionScreen",
         {{"LoadCasesUI", Kind::Button},
          {"ic_NameText", Kind::Label},
          {"ic_CostText", Kind::Label},
          {"ic_RarityGradient", Kind::Gradient},
          {"ic_RarityOutline", Kind::Outline},
          {"ic_IconImage", Kind::Image},
          {"ic_OpenButton", Kind::Button},
          {"ic_InventoryFullPanel", Kind::Object},
          {"ic_OddsList", Kind::Object},
          {"ic_ExpectedWorthText", Kind::Label},
          {"ic_ExpectedShareText", Kind::Label},
          {"LoadPreviewSkinsUI", Kind::Button}}},
        {"SkinListScreen",
         {{"InspectCaseUI", Kind::Button},
          {"s_CaseNameText", Kind::Label},
          {"s_ScrollRect", Kind::ScrollView},
          {"s_Layout", Kind::Grid}}},
        {"SkinInspectionScreen",
         {{"LoadPreviewSkinsUI", Kind::Button},
          {"is_NameText", Kind::Label},
          {"is_RarityGradient", Kind::Gradient},
          {"is_RarityOutline", Kind::Outline},
          {"is_IconImage", Kind::Image},
          {"is_RarityText", Kind::Label},
          {"is_WorthText", Kind::Label},
          {"is_ChanceText", Kind::Label}}},
        {"InventoryScreen",
         {{"ChangeUI(0)", Kind::Button},
          {"s_InventorySizeText", Kind::Label},
          {"s_ScrollRect", Kind::ScrollView},
          {"s_Layout", Kind::Grid}}},
        {"InventorySkinScreen",
         {{"LoadInventoryUI", Kind::Button},
          {"is_NameText", Kind::Label},
          {"is_SkinRarityText", Kind::Label},
          {"is_SkinWorthText", Kind::Label},
          {"is_SkinAmountText", Kind::Label},
          {"is_RarityImage", Kind::Image},
          {"is_IconImage", Kind::Image},
          {"is_DecreaseSellAmountButton", Kind::Button},
          {"is_IncreaseSellAmountButton", Kind::Button},
          {"is_SellAmountText", Kind::Label},
          {"is_SellButton", Kind::Button}}},
        {"StoreScreen",
         {{"ChangeUI(0)", Kind::Button},
          {"ShowRewardedAds", Kind::Button},
          {"removedAdvertisementsButton", Kind::Button}}},
        {"SettingsScreen",
         {{"ChangeUI(0)", Kind::Button},
          {"settingsUIManager", Kind::Switcher},
          {"LoadAudioSettingsUI", Kind::Button},
          {"videoSettingsButton", Kind::Button},
          {"LoadOtherSettingsUI", Kind::Button},
          {"soundToggle", Kind::Toggle},
          {"soundSlider", Kind::Slider},
          {"soundSliderValueText", Kind::Label},
          {"musicToggle", Kind::Toggle},
          {"musicSlider", Kind::Slider},
          {"musicSliderValueText", Kind::Label},
          {"resolutionDropdown", Kind::Button},
          {"dropdownTitleText", Kind::Label},
          {"dropdownLayout", Kind::Object},
          {"resolutionLayout", Kind::Object},
          {"fullscreenToggle", Kind::Toggle},
          {"ShowResetInventoryWarningUI", Kind::Button},
          {"quickOpenToggle", Kind::Toggle},
          {"reduceMotionToggle", Kind::Toggle},
          {"resetInventoryWarningUI", Kind::Object},
          {"ResetInventory", Kind::Button},
          {"HideResetInventoryWarningUI", Kind::Button}}},
        {"ResultScreen",
         {{"es_NameText", Kind::Label},
          {"es_RarityText", Kind::Label},
          {"es_WorthText", Kind::Label},
          {"es_RarityImage", Kind::Image},
          {"es_IconImage", Kind::Image},
          {"es_SaveButton", Kind::Button},
          {"SellSkin", Kind::Button}}},
        {"StatsScreen",
         {{"ChangeUI(0)", Kind::Button},
          {"statsOpeningsText", Kind::Label},
          {"statsSpentText", Kind::Label},
          {"statsWonText", Kind::Label},
          {"statsSalesText", Kind::Label},
          {"statsBalanceText", Kind::Label},
          {"statsBestDropText", Kind::Label},
          {"statsBestDropWorthText", Kind::Label},
          {"statsBestDropRarityImage", Kind::Image},
          {"statsRarityList", Kind::Object},
          {"statsCaseList", Kind::Object},
          {"statsHistoryList", Kind::Object},
          {"ShowResetStatsWarningUI", Kind::Button},
          {"resetStatsWarningUI", Kind::Object},
          {"ResetStatistics", Kind::Button},
          {"HideResetStatsWarningUI", Kind::Button}}},
        {"adsNotAvailable", {{"ClosePanel", Kind::Button}}},
        {"quitWarningUI", {{"HideQuitWarningUI", Kind::Button}, {"Quit", Kind::Button}}},
        {"NavigationBar",
         {{"ChangeUI(0)", Kind::Button},
          {"LoadCasesUI", Kind::Button},
          {"LoadInventoryUI", Kind::Button},
          {"ChangeUI(7)", Kind::Button},
          {"LoadAudioSettingsUI", Kind::Button}}},
        {"Case UI_Prefab",
         {{"Case UI_Prefab", Kind::Gradient},
          {"Case UI_Prefab", Kind::Button},
          {"caseIconImage", Kind::Image},
          {"caseRarityImage", Kind::Image},
          {"caseNameText", Kind::Label},
          {"caseCostText", Kind::Label}}},
        {"Preview Skin UI_Prefab",
         {{"Preview Skin UI_Prefab", Kind::Gradient},
          {"Preview Skin UI_Prefab", Kind::Button},
          {"skinIconImage", Kind::Image},
          {"skinRarityImage", Kind::Image},
          {"skinNameText", Kind::Label},
          {"skinChanceText", Kind::Label}}},
        {"Inventory Skin UI_Prefab",
         {{"Inventory Skin UI_Prefab", Kind::Button},
          {"skinIconImage", Kind::Image},
          {"skinAmountText", Kind::Label},
          {"skinRarityImage", Kind::Image},
          {"skinNameText", Kind::Label}}},
        {"resolutionUIPrefab",
         {{"resolutionUIPrefab", Kind::Button}, {"resolutionText", Kind::Label}}},
    };
    return table;
}

class GameSceneTest : public testing::Test {
protected:
    // With these arguments noMobileMainMenu becomes screen 0 and normalMainMenu stays inactive,
    // which the switcher test depends on. The scene is built again for each test, so clicks and
    // screen changes do not carry over.
    BuiltScene game{1280, 720, false};
};

TEST_F(GameSceneTest, EveryNamedObjectIsPresentWithItsComponent) {
    for (const ScreenNames& screen : NameTable()) {
        // The lookup has to reach inactive objects: of the switcher's screens only the first is
        // active at this point.
        SceneObject* root = game.scene.Find(screen.root);
        ASSERT_NE(root, nullptr) << screen.root;
        for (const Named& named : screen.names) {
            // A missing root or object ends the test, because the next step dereferences it. A
            // wrong component is merely recorded, so one run can report several of them.
            SceneObject* found = FindIn(*root, named.name);
            ASSERT_NE(found, nullptr) << named.name << " is missing from " << screen.root;
            EXPECT_TRUE(Carries(*found, named.kind))
                << named.name << " in " << screen.root << " is not " << KindName(named.kind);
        }
    }
}

// Pins each screen to its index, the number that ChangeUI takes. Inserting a screen anywhere but
// at the end shifts the ones behind it and breaks callers that pass a fixed number.
TEST_F(GameSceneTest, TheMainSwitcherHoldsEveryScreenWithScreenZeroShown) {
    // On the desktop the other platforms' menu is screen 0.
    const char* roots[] = {"noMobileMainMenu",    "CaseListScreen",       "CaseInspectionScreen",
                           "SkinListScreen",      "SkinInspectionScreen", "InventoryScreen",
                           "InventorySkinScreen", "StoreScreen",          "SettingsScreen",
                           "ReelScreen",          "ResultScreen",         "StatsScreen",
                           "BulkResultScreen",    "TradeUpScreen"};
    UIManager& main = game.Main();
    // Stops here on another count, since the loop below indexes entries 0 to 13 without looking
    // again.
    ASSERT_EQ(main.uiObjects.Count(), 14);
    EXPECT_EQ(main.selectedMenu, 0);
    // The screens behind an entry of the navigation bar keep it marked: the case browser's
    // under Cases, the inspected skin and the trade-up contract under Inventory; the reel and the
    // results have no bar, the statistics no entry of their own.
    const std::set<int> withNavigation = {0, 1, 2, 3, 4, 5, 6, 7, 8, 13};
    for (int i = 0; i < 14; ++i) {
        const UI& entry = main.uiObjects[i];
        ASSERT_TRUE(entry.uiGameObject) << i;
        EXPECT_EQ(entry.uiGameObject->Name(), roots[i]);
        EXPECT_EQ(entry.uiGameObject->ActiveSelf(), i == 0) << roots[i];
        EXPECT_EQ(entry.hasNavigation, withNavigation.count(i) == 1) << roots[i];
        if (entry.hasNavigation) {
            // Both links are tested before the lines below follow them; entries without navigation
            // are not asked for either.
            ASSERT_TRUE(entry.navigationGameObject && entry.activeNavigationImage) << roots[i];
            // Just after the build the marker of screen 0 is the active one. It follows that
            // screen 0 cannot share its marker with another entry, whose check would then find it
            // active.
            EXPECT_EQ(entry.navigationGameObject->ActiveSelf(), i == 0) << roots[i];
            EXPECT_EQ(entry.activeNavigationImage->GetColor(),
                      i == 0 ? entry.activeNavigationColor : entry.defaultNavigationColor);
            // With two equal colours the comparison above would pass whichever of them the image
            // had been given.
            EXPECT_NE(entry.activeNavigationColor, entry.defaultNavigationColor);
        }
    }
    // Compares the objects themselves, not their names: the inspection and skin screens point at
    // the very marker that CaseListScreen uses.
    for (int screen : {2, 3, 4}) {
        EXPECT_EQ(main.uiObjects[screen].navigationGameObject.Get(),
                  main.uiObjects[1].navigationGameObject.Get());
    }
    EXPECT_EQ(main.uiObjects[6].navigationGameObject.Get(),
              main.uiObjects[5].navigationGameObject.Get());
    // The menu that was not chosen still exists in the scene, but it is no entry of the switcher
    // and so has to be inactive from the start.
    EXPECT_FALSE(game.scene.Find("normalMainMenu")->ActiveSelf());
}

// The settings screen has a UIManager of its own, whose indices 0 to 2 count tabs and have nothing
// to do with the main screens' numbers.
TEST_F(GameSceneTest, TheSettingsSwitcherHoldsTheThreeTabs) {
    UIManager* tabs = game.built.settingsUIManager;
    ASSERT_NE(tabs, nullptr);
    const char* names[] = {"AudioSettingsTab", "VideoSettingsTab", "OtherSettingsTab"};
    // Runs parallel to names: position i holds the button expected to carry the marker of tab i.
    const char* buttons[] = {"LoadAudioSettingsUI", "videoSettingsButton", "LoadOtherSettingsUI"};
    ASSERT_EQ(tabs->uiObjects.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const UI& entry = tabs->uiObjects[i];
        EXPECT_EQ(entry.uiGameObject->Name(), names[i]);
        EXPECT_EQ(entry.uiGameObject->ActiveSelf(), i == 0);
        ASSERT_TRUE(entry.hasNavigation);
        // Each tab's marker sits on its own tab button.
        EXPECT_EQ(entry.navigationGameObject->Parent()->Name(), buttons[i]);
    }
}

TEST_F(GameSceneTest, EveryWalletLabelIsKeptByTheCurrencyWidget) {
    auto* currency = game.scene.Find("CurrencyUI")->GetComponent<CurrencyUI>();
    ASSERT_NE(currency, nullptr);
    std::vector<Engine::UI::Label*> labels;
    // The walk calls itself for each child, which needs a declared type: a lambda held in an auto
    // variable could not name itself in its own body. It does not look at whether a node is
    // active, so labels on hidden screens are collected too.
    std::function<void(const SceneObject&)> collect = [&](const SceneObject& node) {
        if (node.Name() == "normalCurrencyTexts") {
            labels.push_back(node.GetComponent<Engine::UI::Label>());
        }
        for (std::size_t i = 0; i < node.ChildCount(); ++i) {
            collect(node.Child(i));
        }
    };
    collect(*game.built.canvas);
    // Both main menus and the twelve screens with a header.
    ASSERT_EQ(labels.size(), 14u);
    // Equal counts and the Contains check below together prove that the two sets are the same. The
    // walk meets each label once, so 14 different labels found in a list of 14 leave no room for a
    // stranger or a repeat. The 14 entries of the main switcher are another count: normalMainMenu
    // has a label here but no entry there.
    ASSERT_EQ(currency->normalCurrencyTexts.Count(), 14);
    for (Engine::UI::Label* label : labels) {
        EXPECT_TRUE(currency->normalCurrencyTexts.Contains(label));
        EXPECT_EQ(label->Text(), "UC500"); // the default wallet of a new save
    }
}

TEST_F(GameSceneTest, ScrollViewsMoveTheirNamedLists) {
    const std::pair<const char*, const char*> lists[] = {{"CaseListScreen", "c_Layout"},
                                                         {"SkinListScreen", "s_Layout"},
                                                         {"InventoryScreen", "s_Layout"}};
    for (const auto& [screen, layout] : lists) {
        // Searching within the screen matters for the s_ names, which a search of the whole scene
        // could find on the wrong one.
        SceneObject* root = game.scene.Find(screen);
        // One side is made a std::string so that the text is compared; two plain character
        // pointers would be compared by address.
        auto* scroll =
            FindIn(*root, screen == std::string("CaseListScreen") ? "c_ScrollRect" : "s_ScrollRect")
                ->GetComponent<Engine::UI::ScrollView>();
        ASSERT_NE(scroll, nullptr) << screen;
        // The scrolled content must be the named layout itself, the same object and not one of
        // equal name.
        EXPECT_EQ(&scroll->content->Object(), FindIn(*root, layout)) << screen;
        EXPECT_TRUE(scroll->vertical);
        EXPECT_TRUE(scroll->viewport->clipChildren);
    }
}

// Follows one click from the button to the ad manager's flag and back to the button's state.
TEST_F(GameSceneTest, TheRemoveAdsButtonRemovesAdsAndIsThenDisabled) {
    SceneObject* store = game.scene.Find("StoreScreen");
    auto* button =
        FindIn(*store, "removedAdvertisementsButton")->GetComponent<Engine::UI::Button>();
    auto* storeUI = store->GetComponentInChildren<StoreUI>();
    ASSERT_NE(storeUI, nullptr);
    // The controller must hold this very button; otherwise it would enable and disable another one
    // than the player sees.
    EXPECT_EQ(storeUI->removedAdvertisementsButton.Get(), button);
    // Index 7 is StoreScreen. The frame that follows lets the newly shown screen update before the
    // button's state is read.
    game.Main().ChangeUI(7, false);
    game.Frames(1);
    EXPECT_TRUE(button->Interactable());
    ASSERT_TRUE(game.Click("removedAdvertisementsButton"));
    // The flag is expected as soon as the click returns, while the button's state is read after
    // one more frame.
    EXPECT_TRUE(game.built.adManager->removedAdvertisements);
    game.Frames(1);
    EXPECT_FALSE(button->Interactable());
}

TEST_F(GameSceneTest, TheAudioTogglesRunTheAudioManagersToggles) {
    // Index 8 is SettingsScreen, which starts with its audio tab shown, so no tab has to be chosen
    // before the clicks.
    game.Main().ChangeUI(8, false);
    game.Frames(1);
    AudioManager& audio = *game.built.audioManager;
    // A click reverses the state, so the checks for off below mean something only if both began
    // on.
    ASSERT_TRUE(audio.soundOn && audio.musicOn);
    ASSERT_TRUE(game.Click("soundToggle"));
    EXPECT_FALSE(audio.soundOn);
    // The manager's flag and the widget's own state are separate values, and both have to change
    // with the click.
    EXPECT_FALSE(game.Find("soundToggle")->GetComponent<Engine::UI::Toggle>()->IsOn());
    ASSERT_TRUE(game.Click("musicToggle"));
    EXPECT_FALSE(audio.musicOn);
}

TEST_F(GameSceneTest, TheResolutionListOpensRightBelowTheDropDownOverWhatFollows) {
    SceneObject* dropdown = game.Find("resolutionDropdown");
    SceneObject* panel = game.Find("dropdownLayout");
    // Being a child of the button makes the panel's LocalPosition relative to it, which the
    // position checks below rely on.
    ASSERT_EQ(panel->Parent(), dropdown);
    // The list starts closed, yet its place is already set and can be measured without opening it.
    EXPECT_FALSE(panel->ActiveSelf());
    const auto* own = Engine::UI::Placement::Of(*dropdown);
    const auto* list = Engine::UI::Placement::Of(*panel);
    EXPECT_TRUE(list->overlay);
    // Positions run from centre to centre, so half of each height separates the two when their
    // edges touch. With a button 40 high and a list 200 high, y is -20 - 100 = -120: the list's
    // top edge lies at -120 + 100 = -20, exactly the button's bottom edge.
    EXPECT_FLOAT_EQ(panel->LocalPosition().y, -0.5f * own->Size().y - 0.5f * list->Size().y);
    EXPECT_FLOAT_EQ(panel->LocalPosition().x, 0);
    // The entry template waits outside the list, whose entries are made anew at each opening.
    EXPECT_EQ(FindIn(*panel, "resolutionUIPrefab"), nullptr);
}

} // namespace
