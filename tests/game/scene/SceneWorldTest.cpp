#include "engine/draw/Camera.h"
#include "engine/draw/DrawDevice.h"
#include "engine/draw/Font.h"
#include "engine/draw/Texture.h"
#include "engine/draw/WorldSprite.h"
#include "engine/physics2d/ContactListener.h"
#include "engine/physics2d/TriggerCollider.h"
#include "engine/ui/Label.h"
#include "game/opening/GameLogic.h"
#include "game/ui/CaseUI.h"
#include "game/widgets/ObjectPooler.h"
#include "tests/game/scene/SceneFixture.h"

#include <set>
#include <string>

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

namespace {
int CardsOut(const SceneObject& holder) {
    int out = 0;
    for (std::size_t i = 0; i < holder.ChildCount(); ++i) {
        out += holder.Child(i).ActiveSelf() ? 1 : 0;
    }
    return out;
}

std::uint64_t RebuildsOfTheDrawn(const Engine::UI::InterfaceSystem& system) {
    std::uint64_t rebuilds = 0;
    for (const Engine::UI::Graphic* graphic : system.DrawnGraphics()) {
        rebuilds += graphic->RebuildCount();
    }
    return rebuilds;
}
} // namespace

// The case's inspection readies the reel: its cards are made a few a frame and its screen's
// glyphs drawn, so that the opening's frame copies no card and draws no glyph; while the reel
// moves, only the world changes: no mesh is built again and the interface stays as it was.
TEST(SceneReel, TheFirstOpeningFindsItsCardsAndTextsReadyAndThenMovesOnlyTheWorld) {
    BuiltScene game(412, 823, true);
    // Once the start has settled: the test banner has come.
    game.Frames(300);
    ObjectPooler& pool = *game.built.objectPooler;
    EXPECT_EQ(pool.SpawnedCount("Skin Game_Prefab"), 0);
    for (const char* name : {"LoadCasesUI", "Case UI_Prefab"}) {
        ASSERT_TRUE(game.Click(name));
        game.Frames(1);
    }
    // Half a second: a text a frame, then a few cards a frame; the case's picture stays as it
    // was (the glyphs go into the atlas's free space, the cards are put away).
    const auto& system = game.scene.System<Engine::UI::InterfaceSystem>();
    const std::uint64_t shown = system.FramesDrawn();
    game.Frames(30, false);
    EXPECT_EQ(system.FramesDrawn(), shown);
    EXPECT_EQ(pool.SpawnedCount("Skin Game_Prefab"), GameLogic::cardCount);
    EXPECT_EQ(CardsOut(*game.built.skinsLayout), 0);

    Engine::UI::Label* heading = game.Find("ReelHeading")->GetComponent<Engine::UI::Label>();
    const Engine::Draw::Texture& atlas = heading->GetFont()->AtlasTexture();
    const std::uint64_t atlasVersion = atlas.Version();
    ASSERT_TRUE(game.Click("ic_OpenButton"));
    EXPECT_EQ(game.Screen(), 9);
    EXPECT_EQ(pool.SpawnedCount("Skin Game_Prefab"), GameLogic::cardCount);
    EXPECT_EQ(CardsOut(*game.built.skinsLayout), GameLogic::cardCount);
    EXPECT_EQ(atlas.Version(), atlasVersion) << "the reel's texts drew new glyphs";
    EXPECT_EQ(heading->ShownFontSize(), heading->FontSize());

    game.Frames(1);
    const std::uint64_t rebuilds = RebuildsOfTheDrawn(system);
    const std::uint64_t changes = system.InterfaceChanges();
    const std::uint64_t drawn = system.FramesDrawn();
    const float start = game.built.skinsLayout->WorldPosition().x;
    for (int i = 0; i < 60; ++i) {
        game.Frames(1);
    }
    EXPECT_NE(game.built.skinsLayout->WorldPosition().x, start);
    EXPECT_EQ(system.FramesDrawn(), drawn + 60);
    EXPECT_EQ(RebuildsOfTheDrawn(system), rebuilds);
    EXPECT_EQ(system.InterfaceChanges(), changes);
}

namespace {
// Draws nothing; notes the textures it was asked to ready.
class ReadyingDevice : public Engine::Draw::DrawDevice {
public:
    int Width() const override { return 412; }
    int Height() const override { return 823; }
    void Draw(const Engine::Draw::DrawList&) override {}
    void Prepare(const Engine::Draw::Texture& texture) override { readied.insert(texture.Name()); }
    std::set<std::string> readied;
};
} // namespace

// The inspected case's skin icons are readied with the draw device (uploaded), so that the reel's
// frames do not upload them as the cards come in.
TEST(SceneReel, TheInspectedCasesIconsAreReadiedBeforeTheReelDrawsThem) {
    BuiltScene game(412, 823, true);
    ReadyingDevice device;
    game.scene.System<Engine::UI::InterfaceSystem>().SetDrawDevice(&device);
    for (const char* name : {"LoadCasesUI", "Case UI_Prefab"}) {
        ASSERT_TRUE(game.Click(name));
    }
    game.Frames(30);
    const CaseUI& browser = *game.built.caseUI;
    const CaseObject& inspected = *game.built.caseManager->casesData[browser.selectedCaseIndex];
    ASSERT_GT(inspected.skins.Count(), 0);
    for (int i = 0; i < inspected.skins.Count(); ++i) {
        const Engine::Draw::Texture* icon =
            game.scene.platform.textures.Get(inspected.skins[i]->iconSprite.get());
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(device.readied.count(icon->Name()), 1u) << icon->Name();
    }
}
