#include "engine/draw/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/MeshModifier.h"
#include "engine/ui/Outline.h"
#include "tests/engine/ui/BoxGlyphs.h"
#include "tests/engine/ui/InterfaceScene.h"

#include <gtest/gtest.h>

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::Draw::Color32;
using Engine::Draw::Vertex;
using Engine::Draw::VertexList;
using Engine::UI::Image;
using Engine::UI::Label;
using Engine::UI::MeshModifier;
using Engine::UI::Outline;
using Engine::UI::SliceBorder;
using EngineTest::InterfaceScene;

// Writes its `stamp` into the red channel of every vertex, and counts its runs.
class Stamp : public Engine::ComponentOf<Stamp, MeshModifier> {
public:
    std::uint8_t stamp = 0;
    int runs = 0;
    void ModifyMesh(VertexList& vertices) override {
        ++runs;
        for (int i = 0; i < vertices.Count(); ++i) {
            Vertex vertex = vertices.Get(i);
            vertex.color.r = stamp;
            vertices.Set(i, vertex);
        }
    }
};

TEST(Graphic, AnImageIsAQuadOnItsRectangleInItsOwnCoordinates) {
    InterfaceScene ui;
    SceneObject& object = ui.Element("image", nullptr, 100, 50, 40, 20);
    auto& image = object.AddComponent<Image>();
    image.SetColor({1, 0.5f, 0, 1});
    ui.Frame();

    const auto& vertices = image.GetMesh().vertices;
    ASSERT_EQ(vertices.size(), 4u);
    // Pinned at its lower-left corner: the pivot is that corner.
    EXPECT_EQ(vertices[0].position, (Engine::Vector2{0, 0}));
    EXPECT_EQ(vertices[2].position, (Engine::Vector2{40, 20}));
    EXPECT_EQ(vertices[0].uv, (Engine::Vector2{0, 1}));
    EXPECT_EQ(vertices[2].uv, (Engine::Vector2{1, 0}));
    EXPECT_EQ(vertices[1].color, (Color32{255, 128, 0, 255}));

    // In the draw list it lands on output pixels, y down.
    const auto& drawn = ui.System().FrameDrawList().Vertices();
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_FLOAT_EQ(drawn[0].x, 100);
    EXPECT_FLOAT_EQ(drawn[0].y, 550);
    EXPECT_FLOAT_EQ(drawn[2].x, 140);
    EXPECT_FLOAT_EQ(drawn[2].y, 530);
}

TEST(Graphic, ASlicedImageKeepsItsBordersAndCanLeaveTheCentreOut) {
    InterfaceScene ui;
    SceneObject& object = ui.Element("panel", nullptr, 0, 0, 100, 60);
    auto& image = object.AddComponent<Image>();
    image.SetBorder(SliceBorder{10, 5, 20, 15});
    ui.Frame();
    const auto& mesh = image.GetMesh();
    ASSERT_EQ(mesh.vertices.size(), 16u);
    EXPECT_EQ(mesh.indices.size(), 9u * 6);
    // Rows of four from the bottom: x at 0, 10, 80, 100; y at 0, 5, 45, 60.
    EXPECT_EQ(mesh.vertices[5].position, (Engine::Vector2{10, 5}));
    EXPECT_EQ(mesh.vertices[10].position, (Engine::Vector2{80, 45}));
    EXPECT_EQ(mesh.vertices[15].position, (Engine::Vector2{100, 60}));

    image.SetFillCenter(false);
    ui.Frame();
    EXPECT_EQ(image.GetMesh().indices.size(), 8u * 6);
}

TEST(Graphic, RebuildsOnlyWhenWhatItShowsChanges) {
    InterfaceScene ui;
    SceneObject& object = ui.Element("label", nullptr, 0, 0, 200, 40);
    auto& label = object.AddComponent<Label>();
    label.SetFont(EngineTest::MakeBoxFont());
    label.SetText("UC100");
    ui.Frame();
    const auto rebuilds = label.RebuildCount();
    const auto drawListBuilds = ui.System().FrameDrawList().version;

    for (int frame = 0; frame < 3; ++frame) {
        label.SetText("UC100");
        label.SetColor(Color::White());
        ui.Frame();
    }
    EXPECT_EQ(label.RebuildCount(), rebuilds);
    EXPECT_EQ(ui.System().FrameDrawList().version, drawListBuilds);

    label.SetText("UC101");
    label.SetText("UC102"); // two changes in one frame: one rebuild
    ui.Frame();
    EXPECT_EQ(label.RebuildCount(), rebuilds + 1);
    EXPECT_GT(ui.System().FrameDrawList().version, drawListBuilds);

    // A new size rebuilds; a move only redraws.
    Engine::UI::Placement::Of(object)->size = {300, 40};
    ui.Frame();
    EXPECT_EQ(label.RebuildCount(), rebuilds + 2);
    const auto afterResize = ui.System().FrameDrawList().version;
    object.SetLocalPosition({10, 0, 0});
    ui.Frame();
    EXPECT_EQ(label.RebuildCount(), rebuilds + 2);
    EXPECT_GT(ui.System().FrameDrawList().version, afterResize);
}

TEST(Graphic, ModifierSettingsShowAtTheNextRebuildWhichBecomingActiveBrings) {
    InterfaceScene ui;
    SceneObject& screen = ui.Element("screen", nullptr, 0, 0, 800, 600);
    SceneObject& object = ui.Element("image", &screen, 0, 0, 50, 50);
    auto& image = object.AddComponent<Image>();
    auto& stamp = object.AddComponent<Stamp>();
    stamp.stamp = 10;
    ui.Frame();
    ASSERT_EQ(image.GetMesh().vertices[0].color.r, 10);

    // No setter, no rebuild.
    stamp.stamp = 20;
    ui.Frame();
    EXPECT_EQ(image.GetMesh().vertices[0].color.r, 10);

    // The screen is hidden and shown again in one go, as a screen switch does.
    stamp.stamp = 30;
    screen.SetActive(false);
    screen.SetActive(true);
    ui.Frame();
    EXPECT_EQ(image.GetMesh().vertices[0].color.r, 30);

    // While hidden nothing is built; showing builds once with what is set by then.
    screen.SetActive(false);
    image.SetColor({0, 0, 1, 1});
    ui.Frame();
    int runs = stamp.runs;
    stamp.stamp = 40;
    screen.SetActive(true);
    ui.Frame();
    EXPECT_EQ(stamp.runs, runs + 1);
    EXPECT_EQ(image.GetMesh().vertices[0].color, (Color32{40, 0, 255, 255}));
}

TEST(Graphic, ModifiersRunInComponentOrderAndAnOutlineDrawsBehind) {
    InterfaceScene ui;
    SceneObject& object = ui.Element("image", nullptr, 0, 0, 10, 10);
    auto& image = object.AddComponent<Image>();
    auto& outline = object.AddComponent<Outline>();
    outline.color = {0, 0, 0, 1};
    outline.distance = {2, -2};
    auto& stamp = object.AddComponent<Stamp>();
    stamp.stamp = 7;
    ui.Frame();

    const auto& mesh = image.GetMesh();
    ASSERT_EQ(mesh.vertices.size(), 20u);
    ASSERT_EQ(mesh.indices.size(), 30u);
    // Four shifted copies first, the graphic itself last so that it is drawn on top; the stamp
    // came after the outline and so marks them all.
    EXPECT_EQ(mesh.vertices[0].position, (Engine::Vector2{2, -2}));
    EXPECT_EQ(mesh.vertices[12].position, (Engine::Vector2{-2, 2}));
    EXPECT_EQ(mesh.vertices[16].position, (Engine::Vector2{0, 0}));
    EXPECT_EQ(mesh.vertices[0].color, (Color32{7, 0, 0, 255}));
    EXPECT_EQ(mesh.vertices[16].color, (Color32{7, 255, 255, 255}));
    EXPECT_EQ(mesh.indices[24], 16u);

    // Turning a modifier off rebuilds without it.
    outline.SetEnabled(false);
    ui.Frame();
    EXPECT_EQ(image.GetMesh().vertices.size(), 4u);
}

TEST(Graphic, ClippedAwayAndInactiveGraphicsLeaveTheDrawList) {
    InterfaceScene ui;
    SceneObject& viewport = ui.Element("viewport", nullptr, 100, 100, 200, 100);
    Engine::UI::Placement::Of(viewport)->clipChildren = true;
    SceneObject& inside = ui.Element("inside", &viewport, 150, 50, 100, 20);
    SceneObject& outside = ui.Element("outside", &viewport, 0, 300, 100, 20);
    inside.AddComponent<Image>();
    outside.AddComponent<Image>();
    ui.Frame();

    const auto& list = ui.System().FrameDrawList();
    ASSERT_EQ(list.Vertices().size(), 4u);
    ASSERT_EQ(list.Commands().size(), 1u);
    // Clipped to the viewport: x 100..300, y (down) 400..500.
    EXPECT_EQ(list.Commands()[0].clip, (Engine::Draw::PixelRect{100, 400, 200, 100}));

    inside.SetActive(false);
    ui.Frame();
    EXPECT_TRUE(ui.System().FrameDrawList().Vertices().empty());
}

TEST(Graphic, AnOverlayIsDrawnAfterItsCanvasAndOutsideAnyClip) {
    InterfaceScene ui;
    SceneObject& dropdown = ui.Element("dropdown", nullptr, 100, 300, 200, 40);
    Engine::UI::Placement::Of(dropdown)->clipChildren = true;
    dropdown.AddComponent<Image>().SetColor({1, 0, 0, 1});
    SceneObject& panel = ui.Element("list panel", &dropdown, 0, -100, 200, 100);
    Engine::UI::Placement::Of(panel)->overlay = true;
    panel.AddComponent<Image>().SetColor({0, 1, 0, 1});
    // A later sibling of the drop-down, under the panel's place.
    ui.Element("below", nullptr, 100, 200, 200, 100).AddComponent<Image>().SetColor({0, 0, 1, 1});
    ui.Frame();

    const auto& list = ui.System().FrameDrawList();
    ASSERT_EQ(list.Vertices().size(), 12u);
    EXPECT_EQ(list.Vertices().back().color, (Color32{0, 255, 0, 255}));
    EXPECT_EQ(list.Commands().back().clip, (Engine::Draw::PixelRect{0, 0, 800, 600}));
    // The pointer hits the panel, which lies on top.
    EXPECT_EQ(ui.System().GraphicAt(ui.Pixel(150, 250)), panel.GetComponent<Image>());
}

TEST(Graphic, TextBuiltBeforeTheAtlasGrewIsBuiltAgain) {
    InterfaceScene ui;
    auto font = EngineTest::MakeBoxFont();
    auto& early = ui.Element("early", nullptr, 0, 500, 200, 40).AddComponent<Label>();
    early.SetFont(font);
    early.SetFontSize(20);
    early.SetText("Hi");
    ui.Frame();
    const auto heightBefore = font->AtlasTexture().Height();

    // Sixty-two large glyphs do not fit in the atlas as it is: it grows, and every glyph's
    // texture coordinates change.
    auto& big = ui.Element("big", nullptr, 0, 0, 800, 400).AddComponent<Label>();
    big.SetFont(font);
    big.SetFontSize(100);
    big.SetWrap(true);
    big.SetText("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    ui.Frame();
    ASSERT_GT(font->AtlasTexture().Height(), heightBefore);

    for (const Label* label : {&early, &big}) {
        EXPECT_FALSE(label->TextureMoved());
        const auto& atlas = font->AtlasTexture();
        const Vertex& upperLeft = label->GetMesh().vertices[1];
        int x = static_cast<int>(upperLeft.uv.x * static_cast<float>(atlas.Width()) + 0.5f);
        int y = static_cast<int>(upperLeft.uv.y * static_cast<float>(atlas.Height()) + 0.5f);
        EXPECT_EQ(atlas.Pixels()[(static_cast<std::size_t>(y) * atlas.Width() + x) * 4 + 3], 255);
    }
}

} // namespace
