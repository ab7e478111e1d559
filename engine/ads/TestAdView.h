#pragma once

#include "engine/ads/BannerPosition.h"
#include "engine/ads/PlacementSettings.h"
#include "engine/core/WeakRef.h"
#include "engine/text/Texts.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Scene;
class SceneObject;
} // namespace Engine
namespace Engine::Draw {
class Font;
}
namespace Engine::UI {
class Button;
class Canvas;
class Graphic;
class Label;
class Placement;
} // namespace Engine::UI

namespace Engine::Ads {

// The test advertisements as the player sees them, on a canvas of their own above the game's
// (object "TestAds" at the top of the scene): a full-screen advertisement ("TestAdOverlay") marked
// "Test ad", with its close button ("TestAdClose"), a countdown ("TestAdCountdown") and a progress
// bar; and the banner strip ("TestBanner") at its screen position. Made hidden.
class TestAdView {
public:
    // `close` runs when the player presses the close button.
    TestAdView(Scene& scene, std::shared_ptr<Draw::Font> font, std::function<void()> close);
    // Its texts are the platform's, looked up by key; see the catalogs' "ads." keys.
    TestAdView(const TestAdView&) = delete;
    TestAdView& operator=(const TestAdView&) = delete;

    void SetFont(const std::shared_ptr<Draw::Font>& font);

    void ShowAd(const std::string& placementId, PlacementKind kind, double duration, bool testMode);
    // The countdown and the close button after `seconds` of the advertisement.
    void UpdateAd(double seconds, bool canClose);
    void HideAd();

    void ShowBanner(const std::string& placementId, BannerPosition position, bool testMode);
    void HideBanner();
    // Sizes the banner for the screen's shape: the screen may have turned since it was shown.
    void FitBanner();
    // Writes the texts of the advertisement and the banner shown again when the language has
    // changed since they were written.
    void FollowLanguage();

private:
    UI::Label& Text(const std::string& name, SceneObject& parent, const std::string& text,
                    float size, unsigned rgb, int alignment);
    // A label showing the text of `key`, in the language and changed with it.
    UI::Label& Said(const std::string& name, SceneObject& parent, const std::string& key,
                    float size, unsigned rgb, int alignment);

    // The platform's texts, which outlive the scene.
    const Text::Texts& texts;

    std::shared_ptr<Draw::Font> font;
    std::vector<WeakRef<UI::Label>> labels;
    WeakRef<SceneObject> overlay;
    WeakRef<UI::Label> kindText;
    WeakRef<UI::Label> placementText;
    WeakRef<UI::Button> closeButton;
    WeakRef<UI::Label> closeText;
    WeakRef<UI::Label> countdown;
    WeakRef<UI::Label> hint;
    WeakRef<UI::Placement> progressFill;
    WeakRef<UI::Graphic> progressFillGraphic;
    WeakRef<SceneObject> banner;
    WeakRef<UI::Label> bannerPlacement;
    WeakRef<SceneObject> bannerAction;
    WeakRef<UI::Canvas> bannerCanvas;
    BannerPosition bannerPosition = BannerPosition::TopLeft;
    PlacementKind kind = PlacementKind::Interstitial;
    double duration = 0;
    // What the texts written last were made of, and the language's generation then.
    std::string adPlacement;
    bool adTestMode = false;
    std::string bannerPlacementId;
    bool bannerTestMode = false;
    std::uint64_t writtenGeneration = 0;
    void WriteAdTexts();
    void WriteBannerText();
};

} // namespace Engine::Ads
