#include "engine/ui/Outline.h"
#include "engine/ui/RoundedRect.h"
#include "game/economy/CaseManager.h"
#include "game/scene/ControlFeedback.h"
#include "game/scene/SceneStyle.h"
#include "game/ui/CaseUI.h"
#include "game/ui/InventoryUI.h"
#include "game/widgets/Gradient.h"
#include "tests/game/scene/SceneFixture.h"

#include <set>

namespace {

using Engine::SceneObject;
using Engine::UI::Placement;

// The columns the active items of a list stand in, by their left edges.
int Columns(const SceneObject& list) {
    std::set<int> lefts;
    for (std::size_t i = 0; i < list.ChildCount(); ++i) {
        const SceneObject& item = list.Child(i);
        if (item.ActiveSelf()) {
            lefts.insert(static_cast<int>(Placement::Of(item)->CanvasRect().x));
        }
    }
    return static_cast<int>(lefts.size());
}

// A rectangle lies inside another (in canvas units, a unit of slack).
bool Inside(const Engine::Draw::Rect& inner, const Engine::Draw::Rect& outer) {
    return inner.x >= outer.x - 1 && inner.y >= outer.y - 1 && inner.XMax() <= outer.XMax() + 1 &&
           inner.YMax() <= outer.YMax() + 1;
}

// Lists reflow and inspection views stack when the screen turns to portrait; every item of a
// list stays inside the screen's width.
TEST(SceneLayout, ListsReflowAndInspectionViewsStackInPortrait) {
    int landscapeColumns = 0;
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        const bool portrait = height > width;
        BuiltScene game(width, height, false);
        game.built.caseUI->LoadCasesUI();
        game.Frames(2);
        SceneObject& list = *game.Find("c_Layout");
        const int columns = Columns(list);
        const auto canvas = Placement::Of(*game.built.canvas)->CanvasRect();
        for (std::size_t i = 0; i < list.ChildCount(); ++i) {
            EXPECT_TRUE(Inside(Placement::Of(list.Child(i))->CanvasRect(),
                               {0, -100000, canvas.width, 200000}))
                << width << "x" << height << " item " << i;
        }
        if (!portrait) {
            landscapeColumns = columns;
            EXPECT_GE(columns, 4);
        } else {
            EXPECT_LT(columns, landscapeColumns);
            EXPECT_GE(columns, 2);
        }

        game.built.caseUI->InspectCaseUI();
        game.Frames(2);
        SceneObject& screen = game.ScreenRoot(2);
        const auto art = Placement::Of(*FindIn(screen, "ic_RarityGradient"))->CanvasRect();
        const auto details = Placement::Of(*FindIn(screen, "Details"))->CanvasRect();
        if (portrait) {
            EXPECT_GE(art.y, details.YMax() - 1) << "the art stands above the details";
        } else {
            EXPECT_GE(details.x, art.XMax() - 1) << "the details stand right of the art";
        }
        // The title is laid out within the screen, and the buttons within the details.
        EXPECT_TRUE(Inside(Placement::Of(*FindIn(screen, "ic_NameText"))->CanvasRect(), canvas));
        for (const char* button : {"ic_OpenButton", "LoadPreviewSkinsUI"}) {
            EXPECT_TRUE(Inside(Placement::Of(*FindIn(screen, button))->CanvasRect(), details))
                << button << " at " << width << "x" << height;
        }
    }
}

// The focus ring shows while the pointer is over a control that can be pressed; a control that
// cannot be pressed greys its caption.
TEST(SceneLayout, ControlsShowFocusAndDisabledStates) {
    BuiltScene game(1280, 720, false);
    SceneObject& tile = game.ActiveButton("LoadCasesUI")->Object();
    auto* ring = tile.GetComponent<ControlFeedback>();
    ASSERT_NE(ring, nullptr);
    auto* face = tile.GetComponent<Engine::UI::RoundedRect>();
    const std::size_t plain = face->GetMesh().vertices.size();
    EXPECT_FALSE(ring->Focused());
    const auto& area = Placement::Of(tile)->PixelArea();
    auto& events = game.scene.System<Engine::UI::InterfaceSystem>().Events();
    events.Move({area.x + area.width / 2, area.y + area.height / 2});
    game.Frames(1);
    EXPECT_TRUE(ring->Focused());
    // The ring is drawn: the face's mesh holds a grown copy behind the face.
    EXPECT_EQ(face->GetMesh().vertices.size(), 2 * plain);
    EXPECT_GT(face->MeshBounds().width, Placement::Of(tile)->Size().x);
    events.Move({1, 1});
    game.Frames(1);
    EXPECT_FALSE(ring->Focused());
    EXPECT_EQ(face->GetMesh().vertices.size(), plain);

    // A control clicked and left (a settings tab, which stays on screen) keeps no ring: the
    // ring of the keys shows only while they are in use.
    game.Main().ChangeUI(8, false);
    game.Frames(2);
    SceneObject& tab = game.ActiveButton("LoadOtherSettingsUI")->Object();
    const auto& tabArea = Placement::Of(tab)->PixelArea();
    const Engine::Vector2 centre{tabArea.x + tabArea.width / 2, tabArea.y + tabArea.height / 2};
    events.Move(centre);
    events.Press(centre);
    events.Release(centre);
    events.Move({1, 1});
    game.Frames(2);
    EXPECT_EQ(events.Selected(), tab.GetComponent<Engine::UI::Button>());
    EXPECT_FALSE(tab.GetComponent<ControlFeedback>()->Focused());
    EXPECT_FALSE(events.Focus().Shown());

    // The sell control follows the selected skin (the first one), owned once.
    (*(*game.built.caseManager->casesSaveData)[0]->skins)[0]->amountOwned = 1;
    game.Main().ChangeUI(6, false);
    game.Frames(2);
    auto* sell = game.Find("is_SellButton")->GetComponent<Engine::UI::Button>();
    auto* caption =
        game.Find("Caption", game.Find("is_SellButton"))->GetComponent<Engine::UI::Label>();
    ASSERT_FALSE(sell->Interactable());
    EXPECT_EQ(caption->GetColor(), SceneStyle::disabledText);
    InventoryUI::instance->IncreaseSellAmount();
    game.Frames(1);
    ASSERT_TRUE(sell->Interactable());
    EXPECT_EQ(caption->GetColor(), SceneStyle::goldInk);
}

// A rounded panel stays inside its rectangle, cuts its corners, and is coloured by position
// like any graphic, so a gradient runs across it.
TEST(SceneLayout, ARoundedPanelCutsItsCornersAndTakesAGradient) {
    EngineTest::InterfaceScene ui(200, 100);
    SceneObject& object = ui.Element("panel", nullptr, 0, 0, 200, 100);
    auto& panel = object.AddComponent<Engine::UI::RoundedRect>();
    panel.SetRadius(20);
    auto& gradient = object.AddComponent<Brackenfold::Gradient::Gradient>();
    gradient.color1 = {1, 0, 0, 1};
    gradient.color2 = {0, 0, 1, 1};
    ui.Frame();
    const auto& vertices = panel.GetMesh().vertices;
    ASSERT_GT(vertices.size(), 8u);
    const auto rect = panel.LocalRect();
    for (const auto& vertex : vertices) {
        EXPECT_GE(vertex.position.x, rect.x - 0.01f);
        EXPECT_LE(vertex.position.x, rect.XMax() + 0.01f);
        EXPECT_GE(vertex.position.y, rect.y - 0.01f);
        EXPECT_LE(vertex.position.y, rect.YMax() + 0.01f);
        // No vertex in a corner's cut-away part: beyond the arc round the corner's centre.
        const float dx =
            std::max(0.0f, std::abs(vertex.position.x - rect.Center().x) - (rect.width / 2 - 20));
        const float dy =
            std::max(0.0f, std::abs(vertex.position.y - rect.Center().y) - (rect.height / 2 - 20));
        EXPECT_LE(dx * dx + dy * dy, 20 * 20 + 0.5f);
        // color1 (red) at the top, color2 (blue) at the bottom.
        if (vertex.position.y >= rect.YMax() - 0.01f) {
            EXPECT_GT(vertex.color.r, 250);
        }
        if (vertex.position.y <= rect.y + 0.01f) {
            EXPECT_GT(vertex.color.b, 250);
        }
    }
}

} // namespace
