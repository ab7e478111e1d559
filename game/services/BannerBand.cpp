#include "game/services/BannerBand.h"

#include "engine/ads/Advertising.h"
#include "engine/core/Scene.h"
#include "engine/draw/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Placement.h"

using Engine::Ads::BannerPosition;

void BannerBand::OnInterfacePass() {
    const Engine::Ads::Advertising& ads = GetScene().System<Engine::Ads::Advertising>();
    float newTop = 0;
    float newBottom = 0;
    if (ads.IsBannerShown()) {
        switch (ads.GetBannerPosition()) {
        case BannerPosition::TopLeft:
        case BannerPosition::TopCenter:
        case BannerPosition::TopRight:
            newTop = bandHeight;
            break;
        case BannerPosition::BottomLeft:
        case BannerPosition::BottomCenter:
        case BannerPosition::BottomRight:
            newBottom = bandHeight;
            break;
        case BannerPosition::Center:
            // No band can be kept free in the middle of the screen.
            break;
        }
    }
    if (newTop != top || newBottom != bottom) {
        Fit(newTop, newBottom);
    }
    // The camera follows every pass: the canvas's height in units changes with the screen.
    Engine::SceneObject* camera = reelCamera.Get();
    const auto* canvas = Object().GetComponent<Engine::UI::Canvas>();
    if (camera != nullptr && canvas != nullptr && canvas->Size().y > 0) {
        if (const auto* view = camera->GetComponent<Engine::Draw::Camera>()) {
            // The window moves down by half the top band (up by half the bottom one); the camera
            // moves up as far in world units, so the reel appears as far down.
            const float worldPerUnit = view->height / canvas->Size().y;
            camera->SetLocalPosition({0, (top - bottom) / 2 * worldPerUnit, 0});
        }
    }
}

void BannerBand::Fit(float newTop, float newBottom) {
    if (authored.empty()) {
        for (std::size_t i = 0; i < Object().ChildCount(); ++i) {
            Engine::SceneObject& child = Object().Child(i);
            if (const Engine::UI::Placement* placement = Engine::UI::Placement::Of(child)) {
                authored.push_back({child, placement->anchorLow, placement->anchorHigh,
                                    placement->pivot, placement->size, child.LocalPosition()});
            }
        }
    }
    top = newTop;
    bottom = newBottom;
    // An edge anchored at fraction f of the canvas's height moves to fraction f of the height
    // between the bands: by bottom − f × (top + bottom) units.
    const float bands = top + bottom;
    for (const Authored& each : authored) {
        Engine::SceneObject* element = each.element.Get();
        Engine::UI::Placement* placement =
            element != nullptr ? Engine::UI::Placement::Of(*element) : nullptr;
        if (placement == nullptr) {
            continue;
        }
        const float low =
            each.position.y - each.size.y * each.pivot.y + bottom - each.anchorLow.y * bands;
        const float high =
            each.position.y + each.size.y * (1 - each.pivot.y) + bottom - each.anchorHigh.y * bands;
        placement->size = {each.size.x, high - low};
        element->SetLocalPosition(
            {each.position.x, low + (high - low) * each.pivot.y, each.position.z});
    }
}
