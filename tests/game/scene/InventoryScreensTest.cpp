// The inventory screens as the scene wires them, pressed with the pointer.
#include "game/economy/CaseManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/ui/InventoryUI.h"
#include "game/ui/ThisInventorySkinUI.h"
#include "tests/game/scene/SceneFixture.h"

#include <string>
#include <vector>

namespace {

using Engine::SceneObject;

int& Owned(BuiltScene& game, std::size_t caseIndex, std::size_t skinIndex) {
    return (*(*game.built.caseManager->casesSaveData)[caseIndex]->skins)[skinIndex]->amountOwned;
}

std::vector<ThisInventorySkinUI*> ActiveItems() {
    std::vector<ThisInventorySkinUI*> items;
    const SceneObject& list = *InventoryUI::instance->s_Layout;
    for (std::size_t i = 0; i < list.ChildCount(); ++i) {
        if (list.Child(i).ActiveSelf()) {
            items.push_back(list.Child(i).GetComponent<ThisInventorySkinUI>());
        }
    }
    return items;
}

bool Under(const SceneObject& object, const std::string& ancestor) {
    for (const SceneObject* node = &object; node != nullptr; node = node->Parent()) {
        if (node->Name() == ancestor) {
            return true;
        }
    }
    return false;
}

// Presses the object's button with the pointer, at the centre of where the last frame drew it.
void Press(BuiltScene& game, const SceneObject& object) {
    const auto& area = Engine::UI::Placement::Of(object)->PixelArea();
    const Engine::Vector2 centre{area.x + area.width / 2, area.y + area.height / 2};
    auto& events = game.scene.System<Engine::UI::InterfaceSystem>().Events();
    events.Move(centre);
    events.Press(centre);
    events.Release(centre);
    game.Frames(1);
}

// The main menus' tile, the inspection view's back button and the navigation bar's entry all
// load the list afresh: each press shows the skins owned by then.
TEST(InventoryScreens, EveryButtonNamedLoadInventoryUILoadsTheList) {
    BuiltScene game(1280, 720, false);
    // Screen 0 shows the main menu of one platform or the other, as the app shell chooses.
    auto menu = [&](const char* name) {
        UI entry = game.Main().uiObjects[0];
        entry.uiGameObject->SetActive(false);
        entry.uiGameObject = game.Find(name);
        game.Main().uiObjects.Set(0, entry);
        game.Main().ChangeUI(0, false);
    };
    struct From {
        const char* ancestor;
        std::function<void()> prepare;
    };
    const From places[] = {
        {"normalMainMenu", [&] { menu("normalMainMenu"); }},
        {"InventorySkinScreen", [&] { ASSERT_TRUE(game.Click("Inventory Skin UI_Prefab")); }},
        {"NavigationBar", [&] { game.Main().ChangeUI(7, false); }},
        {"noMobileMainMenu", [&] { menu("noMobileMainMenu"); }},
    };
    for (std::size_t i = 0; i < std::size(places); ++i) {
        SCOPED_TRACE(places[i].ancestor);
        places[i].prepare();
        game.Frames(1);
        Owned(game, 0, i) = 1;
        Engine::UI::Button* button = game.ActiveButton("LoadInventoryUI");
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(Under(button->Object(), places[i].ancestor));
        ASSERT_TRUE(game.Click("LoadInventoryUI"));
        EXPECT_EQ(game.Screen(), 5);
        EXPECT_EQ(ActiveItems().size(), i + 1);
        EXPECT_EQ(game.Find("s_InventorySizeText")->GetComponent<Engine::UI::Label>()->Text(),
                  std::to_string(i + 1) + "/100");
        game.Frames(1);
    }
}

// Every copy of the item template inspects its own skin: the button follows its copy.
TEST(InventoryScreens, EachListItemOpensItsOwnSkin) {
    BuiltScene game(720, 1280, false);
    for (std::size_t j = 0; j < 3; ++j) {
        Owned(game, 1, j) = static_cast<int>(j) + 1;
    }
    ASSERT_TRUE(game.Click("LoadInventoryUI"));
    game.Frames(1);
    const std::vector<ThisInventorySkinUI*> items = ActiveItems();
    ASSERT_EQ(items.size(), 3u);
    for (ThisInventorySkinUI* item : {items[2], items[0], items[1]}) {
        const std::string name = item->skinNameText->Text();
        Press(game, item->Object());
        ASSERT_EQ(game.Screen(), 6) << name;
        EXPECT_EQ(InventoryUI::instance->selectedCaseIndex, item->caseIndex);
        EXPECT_EQ(InventoryUI::instance->selectedSkinIndex, item->skinIndex);
        EXPECT_EQ(InventoryUI::instance->is_NameText->Text(),
                  "Inspecting <i>" + name + "</i> Skin");
        EXPECT_EQ(InventoryUI::instance->is_SkinAmountText->Text(), item->skinAmountText->Text());
        ASSERT_TRUE(game.Click("LoadInventoryUI"));
        game.Frames(1);
    }
}

// The sell control's buttons run the sale; the list tells an empty inventory by its notice.
TEST(InventoryScreens, SellingTheLastCopyWithTheButtonsEmptiesTheList) {
    BuiltScene game(1280, 720, false);
    Owned(game, 0, 0) = 2;
    const float worth = game.built.caseManager->casesData[0]->skins[0]->normalCurrencyWorth;
    const float wallet = game.built.currencyManager->normalCurrency;
    SceneObject& notice = *game.Find("EmptyInventoryNotice");
    ASSERT_TRUE(game.Click("LoadInventoryUI"));
    EXPECT_FALSE(notice.ActiveInHierarchy());
    game.Frames(1);
    ASSERT_TRUE(game.Click("Inventory Skin UI_Prefab"));
    game.Frames(1);
    EXPECT_FALSE(game.ActiveButton("is_SellButton")->Interactable());
    for (const char* press : {"is_IncreaseSellAmountButton", "is_IncreaseSellAmountButton",
                              "is_DecreaseSellAmountButton", "is_IncreaseSellAmountButton"}) {
        ASSERT_TRUE(game.Click(press));
    }
    EXPECT_EQ(game.Find("is_SellAmountText")->GetComponent<Engine::UI::Label>()->Text(), "2");
    EXPECT_FALSE(game.ActiveButton("is_IncreaseSellAmountButton")->Interactable());
    ASSERT_TRUE(game.Click("is_SellButton"));
    EXPECT_EQ(Owned(game, 0, 0), 0);
    EXPECT_FLOAT_EQ(game.built.currencyManager->normalCurrency, wallet + worth * 2);
    game.Frames(1);
    EXPECT_FALSE(game.ActiveButton("is_SellButton")->Interactable());

    ASSERT_TRUE(game.Click("LoadInventoryUI"));
    EXPECT_TRUE(ActiveItems().empty());
    EXPECT_TRUE(notice.ActiveInHierarchy());
}

// The notice is there in the very frame that first shows the list, before the list's own pass.
TEST(InventoryScreens, AnEmptyInventoryShowsItsNoticeAtOnce) {
    BuiltScene game(720, 1280, false);
    ASSERT_TRUE(game.Click("LoadInventoryUI"));
    EXPECT_TRUE(ActiveItems().empty());
    EXPECT_TRUE(game.Find("EmptyInventoryNotice")->ActiveInHierarchy());
}

} // namespace
