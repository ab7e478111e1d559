/*
 * Measures the time of one interface frame over a long scrolling list, with its items either
 * changing before each frame or left alone. The list is built once per benchmark call on a
 * headless platform, and the timed loop then runs whole scene frames on it. Beside the time,
 * counters tell how often the draw list was built and how large it ended up, which shows whether a
 * still frame really reuses earlier work.
 */
#include "engine/backend/sdl/SdlGlyphRasterizer.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneSystems.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Placement.h"
#include "engine/ui/ScrollView.h"
#include "game/widgets/Gradient.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::SceneObject;
namespace Draw = Engine::Draw;
namespace UI = Engine::UI;

// Goes up from this source file to the folder above its own: /src/bench/InterfaceBench.cpp leads
// to /src/content/fonts. If the compiler was given a relative path, the benchmark must run from
// the folder it was compiled in.
std::string FontFile(const char* name) {
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "content" / "fonts" /
            name)
        .string();
}

// A scroll view over a grid of list items, each a background image with a gradient, an icon and
// a label, in a 1920 x 1080 output.
struct ListScene {
    explicit ListScene(int count) {
        Engine::AddSceneSystems(scene);
        scene.UseFixedStep(1.0f / 60.0f, 1);
        font = Engine::Sdl::SdlGlyphRasterizer::LoadFont(
            FontFile("DejaVuSans.ttf"), FontFile("DejaVuSans-Oblique.ttf"), platform.log);
        SceneObject& root = scene.CreateObject("Canvas");
        root.AddComponent<UI::Placement>();
        root.AddComponent<UI::Canvas>();

        SceneObject& view = Element(root, 60, 60, 1800, 900);
        view.AddComponent<UI::Image>().SetColor({0.1f, 0.12f, 0.16f, 1});
        auto& scroll = view.AddComponent<UI::ScrollView>();
        SceneObject& viewport = scene.CreateObject("viewport", &view);
        viewport.AddComponent<UI::Placement>().Stretch();
        SceneObject& content = scene.CreateObject("content", &viewport);
        auto& area = content.AddComponent<UI::Placement>();
        // Both anchors lie on the edge y = 1 and span the viewport's width, so a size of zero adds
        // nothing to that width; the height is left to the grid's fitHeight.
        area.anchorLow = {0, 1};
        area.anchorHigh = {1, 1};
        area.pivot = {0, 1};
        area.size = {0, 0};
        auto& grid = content.AddComponent<UI::GridLayout>();
        // A width of 1800 less the padding leaves 1768, room for four columns (4 x 420 + 3 x 16 =
        // 1744). 500 items then make 125 rows, 12,016 high with padding, far more than the view's
        // 900.
        grid.cellSize = {420, 80};
        grid.spacing = {16, 16};
        grid.padding = {16, 16, 16, 16};
        grid.fitHeight = true;
        scroll.viewport = UI::Placement::Of(viewport);
        scroll.content = &area;

        for (int i = 0; i < count; ++i) {
            // The position is zero because the grid places the items; the icon and label below are
            // placed within the item, the label ending at 404 of its 420.
            SceneObject& item = Element(content, 0, 0, 420, 80);
            auto& background = item.AddComponent<UI::Image>();
            auto& gradient = item.AddComponent<Brackenfold::Gradient::Gradient>();
            gradient.color1 = {0.9f, 0.6f, 0.2f, 1};
            gradient.color2 = {0.15f, 0.18f, 0.24f, 1};
            gradient.angle = 90;
            auto& icon = Element(item, 10, 10, 60, 60).AddComponent<UI::Image>();
            auto& label = Element(item, 84, 0, 320, 80).AddComponent<UI::Label>();
            label.SetFont(font);
            label.SetFontSize(24);
            label.SetAlignment(Draw::HorizontalAlignment::Left, Draw::VerticalAlignment::Middle);
            label.SetText("Skin " + std::to_string(i));
            // These pointers are kept while more items are added, so components must not move once
            // they are made. The scene owns them.
            items.push_back({&background, &icon, &label});
        }
        // Two frames run before any timing, so the first layout and mesh builds stay out of the
        // figures.
        scene.Start();
        scene.Frame();
        scene.Frame();
    }

    SceneObject& Element(SceneObject& parent, float x, float y, float w, float h) {
        SceneObject& object = scene.CreateObject("element", &parent);
        object.AddComponent<UI::Placement>().Pin({0, 0}, {w, h});
        object.SetLocalPosition({x, y, 0});
        return object;
    }

    // Every item shows something new: its label's text, its background and icon colours.
    void ChangeEveryItem(int round) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Only the parity of the round matters, so successive rounds must alternate: round 1
            // gives "Skin 7 +" and a red-orange icon, round 2 "Skin 7 *" and a blue one. Two odd
            // rounds in a row would change nothing.
            float shade = static_cast<float>(round % 2);
            items[i].background->SetColor({1, 1, 1 - 0.1f * shade, 1});
            items[i].icon->SetColor({shade, 0.5f, 1 - shade, 1});
            items[i].label->SetText("Skin " + std::to_string(i) + (round % 2 == 0 ? " *" : " +"));
        }
    }

    struct Item {
        UI::Image* background;
        UI::Image* icon;
        UI::Label* label;
    };
    // The headless platform: a 1920 x 1080 display.
    Engine::Platform platform;
    // Declared after the platform it refers to, so that it is built later and destroyed first.
    Engine::Scene scene{platform};
    std::shared_ptr<Draw::Font> font;
    std::vector<Item> items;
};

// One frame: per-frame updates, interface pass, layout, mesh rebuilds and the draw list. Argument
// 1: every item changed since the last frame (500 labels, 1000 images rebuilt); 0: nothing did.
void BM_InterfaceFrame(benchmark::State& state) {
    const bool changed = state.range(0) != 0;
    ListScene list(500);
    auto& system = list.scene.System<UI::InterfaceSystem>();
    int round = 0;
    // Taken after the set-up, whose own builds must not count.
    const auto buildsBefore = system.DrawListBuilds();
    for (auto _ : state) {
        if (changed) {
            // Setting the new values is not timed; the rebuilding they cause happens in the frame
            // and is.
            state.PauseTiming();
            list.ChangeEveryItem(++round);
            state.ResumeTiming();
        }
        list.scene.Frame();
    }
    // Builds per timed frame: 1 means the list was built anew each time, 0 that it was kept
    // throughout.
    state.counters["drawListBuilds"] = static_cast<double>(system.DrawListBuilds() - buildsBefore) /
                                       static_cast<double>(state.iterations());
    // The size of the last frame's list, not a sum or an average.
    state.counters["vertices"] = static_cast<double>(system.FrameDrawList().Vertices().size());
}

BENCHMARK(BM_InterfaceFrame)->ArgName("changed")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
