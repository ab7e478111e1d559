#include "engine/draw/Camera.h"
#include "engine/draw/WorldSprite.h"
#include "engine/physics2d/ContactListener.h"
#include "engine/physics2d/TriggerCollider.h"
#include "game/opening/GameLogic.h"
#include "game/widgets/ObjectPooler.h"
#include "tests/game/scene/SceneFixture.h"

namespace {

using Engine::SceneObject;

struct PoolKey {
    const char* key;
    // The list container's screen (nullptr: the world) and name.
    const char* screen;
    const char* container;
};

// The pool holds the templates with their list containers as parents, and hands out copies under
// those containers.
TEST(ScenePool, EachKeyGivesItemsUnderItsContainer) {
    BuiltScene game(1280, 720, false);
    ObjectPooler& pool = *game.built.objectPooler;
    const PoolKey keys[] = {{"Case UI_Prefab", "CaseListScreen", "c_Layout"},
                            {"Preview Skin UI_Prefab", "SkinListScreen", "s_Layout"},
                            {"Inventory Skin UI_Prefab", "InventoryScreen", "s_Layout"},
                            {"Skin Game_Prefab", nullptr, "skinsLayout"},
                            {"TradeUp Skin UI_Prefab", "TradeUpScreen", "tu_SkinList"},
                            {"TradeUp Outcome UI_Prefab", "TradeUpScreen", "tu_OddsList"}};
    ASSERT_EQ(pool.poolItems.Count(), 6);
    for (const PoolKey& key : keys) {
        SceneObject* container = key.screen != nullptr
                                     ? FindIn(*game.scene.Find(key.screen), key.container)
                                     : game.scene.Find(key.container);
        ASSERT_NE(container, nullptr) << key.container;
        const PoolItem* item = nullptr;
        for (const PoolItem& each : pool.poolItems) {
            if (each.gameObjectToPool->Name() == key.key) {
                item = &each;
            }
        }
        ASSERT_NE(item, nullptr) << key.key;
        EXPECT_TRUE(item->customParent) << key.key;
        EXPECT_EQ(item->parentTransform.Get(), container) << key.key;
        // Templates are authored active and kept out of sight by their folder.
        EXPECT_TRUE(item->gameObjectToPool->ActiveSelf()) << key.key;
        EXPECT_FALSE(item->gameObjectToPool->ActiveInHierarchy()) << key.key;
        SceneObject* copy = pool.GetPooledObject(key.key);
        ASSERT_NE(copy, nullptr) << key.key;
        EXPECT_EQ(copy->Parent(), container) << key.key;
        EXPECT_TRUE(copy->ActiveSelf()) << key.key;
    }
}

// Counts the contacts that the card's collider begins with an object tagged "Selector".
struct SelectorCounter : Engine::ComponentOf<SelectorCounter>, Engine::Physics2D::ContactListener {
    int ticks = 0;
    void ContactBegan(Engine::Physics2D::TriggerCollider& other) override {
        ticks += other.Object().Tag() == "Selector" ? 1 : 0;
    }
};

TEST(SceneReel, CardsStandApartAndTickOnceAsTheyPassTheSelector) {
    BuiltScene game(1280, 720, false);
    SceneObject* selector = game.scene.Find("Selector");
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->Tag(), "Selector");
    EXPECT_FLOAT_EQ(selector->WorldPosition().x, 0);
    auto* marker = selector->GetComponent<Engine::Draw::WorldSprite>();
    ASSERT_NE(marker, nullptr);
    EXPECT_GT(marker->color.a, 0.9f);
    EXPECT_GT(marker->size.y, reelCardHeight);
    ASSERT_NE(selector->GetComponent<Engine::Physics2D::TriggerCollider>(), nullptr);

    SceneObject* card = game.built.objectPooler->GetPooledObject("Skin Game_Prefab");
    ASSERT_NE(card, nullptr);
    auto* shape = card->GetComponent<Engine::Draw::WorldSprite>();
    ASSERT_NE(shape, nullptr);
    EXPECT_FLOAT_EQ(shape->size.x, reelCardWidth);
    EXPECT_LT(shape->size.x, GameLogic::cardSpacing); // cards never overlap
    for (const char* sprite : {"skinRarity", "skinIcon"}) {
        SceneObject* part = FindIn(*card, sprite);
        ASSERT_NE(part, nullptr) << sprite;
        EXPECT_NE(part->GetComponent<Engine::Draw::WorldSprite>(), nullptr) << sprite;
    }
    // The card's drawn shape gives its extent at x = 66, where card 24 stands.
    card->SetWorldPosition({24 * GameLogic::cardSpacing, 0, 0});
    const auto bounds = shape->WorldBounds();
    EXPECT_FLOAT_EQ(bounds.x, 66 - reelCardWidth / 2);
    EXPECT_FLOAT_EQ(bounds.XMax(), 66 + reelCardWidth / 2);

    auto& counter = card->AddComponent<SelectorCounter>();
    game.Frames(1);
    // Slide the card over the selector from right to left in small steps.
    for (float x = 4; x >= -4; x -= 0.25f) {
        card->SetWorldPosition({x, 0, 0});
        game.Frames(1);
    }
    EXPECT_EQ(counter.ticks, 1);
}

TEST(SceneReel, TheCameraFramesSeveralCardsInBothOrientations) {
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        BuiltScene game(width, height, false);
        game.Frames(1);
        auto* camera = game.scene.Find("Main Camera")->GetComponent<Engine::Draw::Camera>();
        ASSERT_NE(camera, nullptr);
        const float visibleWidth = camera->height * static_cast<float>(width) / height;
        EXPECT_GE(visibleWidth / GameLogic::cardSpacing, 3.5f) << width << "x" << height;
        EXPECT_GT(camera->height, reelCardHeight) << width << "x" << height;
    }
}

} // namespace
