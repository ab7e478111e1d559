#pragma once

#include "engine/core/Scene.h"
#include "engine/draw/Font.h"
#include "engine/draw/WorldSprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/widgets/CornersGradient.h"
#include "game/widgets/Gradient.h"
#include "game/widgets/ObjectPooler.h"

#include <memory>
#include <vector>

// A small scene made with the toolkit and the game's widgets, for the screenshot test: a top
// bar with the title and the wallet, a case inspection card with a gradient, a four-corner
// gradient, a toggle and a slider, a scrolling grid of pooled skin items, and a reel of world
// sprites under a selector. The canvas is 800 x 450 units, one per pixel at that output size.
struct ShowcaseScene {
    // Builds into `scene`; the managers (wallet, advertising state, audio) come with it.
    ShowcaseScene(Engine::Scene& scene, std::shared_ptr<Engine::Draw::Font> font);

    Engine::UI::Label* title = nullptr;
    Engine::UI::Label* wallet = nullptr;
    Engine::UI::Image* gradientImage = nullptr;
    Brackenfold::Gradient::Gradient* gradient = nullptr;
    Engine::UI::Image* cornersImage = nullptr;
    Brackenfold::Gradient::CornersGradient* corners = nullptr;
    Engine::UI::Button* openButton = nullptr;
    Engine::UI::Button* removeAdsButton = nullptr;
    Engine::UI::Toggle* soundToggle = nullptr;
    Engine::UI::Slider* soundSlider = nullptr;
    Engine::UI::ScrollView* skinList = nullptr;
    ObjectPooler* pool = nullptr;
    std::vector<Engine::Draw::WorldSprite*> cards;
    Engine::Draw::WorldSprite* selector = nullptr;
};
