#pragma once

#include "engine/ads/AdListener.h"
#include "engine/ads/BannerPosition.h"
#include "engine/ads/PlacementSettings.h"
#include "engine/ads/ShowResult.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

#include <concepts>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Scene;
}
namespace Engine::Draw {
class Font;
}

namespace Engine::Ads {

class TestAdView;

// The advertising service of one scene: a simulated advertising SDK with interstitial, rewarded
// and banner placements. The network it talks to is given by NetworkSettings (how long each
// placement takes to get ready, and whether it fails); the advertisements it shows are test
// advertisements drawn over the game on a canvas of their own.
//
// It lives on the scene's hidden tree root and runs in the input stage of every frame, after the
// pointer has been handled: the clock of the placements moves on (unscaled time, so a paused game
// still plays its advertisement) and the events are reported to the listeners, in the order they
// happened. An event is never reported from inside a call to the service: a listener sees it in
// the service's next update, on the main thread.
class Advertising : public Component {
public:
    static constexpr const char* systemName = "advertising service";
    // Made by Scene::AddSystem after the interface system, so that a click on the close button
    // has been handled when the service reports the end of the show in the same frame.
    Advertising();
    ~Advertising() override;
    void PlugInto(Scene& scene);

    // The network's placements, replacing earlier ones; takes effect at the first initialisation.
    void Configure(NetworkSettings settings);
    // The typeface of the test advertisements; without one they draw their shapes and no text.
    void SetFont(std::shared_ptr<Draw::Font> value);

    // Starts the service for a game; every placement then starts to load. The first call with a
    // game identifier wins: later calls with the same one only add test mode, which stays on once
    // any call asked for it, and a call with another one is refused with an error. An empty
    // identifier is refused with an error and changes nothing.
    void Initialize(const std::string& gameId, bool testMode);
    bool IsInitialized() const { return initialized; }
    const std::string& GameId() const { return gameId; }
    bool TestMode() const { return testMode; }

    // Adds a listener for every event of every placement; it is forgotten once its object has
    // been destroyed. Adding one twice changes nothing.
    template <class T>
    requires(std::derived_from<T, Component>&& std::derived_from<T, AdListener>) void AddListener(
        T& listener) {
        AddListener(listener, listener);
    }

    // The placement has an advertisement to show now.
    bool IsReady(const std::string& placementId) const;
    // Shows an interstitial or rewarded placement over the game: a start event, and a finish event
    // when the player closes it. A placement that cannot be shown (not initialised, unknown, a
    // banner, not ready, another advertisement showing, or failed by the network) reports an error
    // and finishes Failed. After a show the placement loads again.
    void Show(const std::string& placementId);
    // The placement being shown, or "" when none.
    const std::string& ShowingPlacement() const;
    // Whether the player can close it now: an interstitial after its duration, a rewarded video
    // at any time (before its end that skips it).
    bool CanClose() const;
    // What the close button does: ends the show, Finished or (a rewarded video closed before its
    // end) Skipped. Nothing when nothing is shown or it cannot be closed yet.
    void Close();

    void SetBannerPosition(BannerPosition position);
    BannerPosition GetBannerPosition() const { return bannerPosition; }
    // Shows the banner of that placement at the banner position; an error when the placement is
    // not a ready banner. A banner already shown is replaced.
    void ShowBanner(const std::string& placementId);
    // Hides the banner; with `destroy` the service also forgets which placement it showed.
    void HideBanner(bool destroy = false);
    bool IsBannerShown() const { return bannerShown; }
    const std::string& BannerPlacement() const { return bannerPlacementId; }

    // The input stage's work; public so that tests can run it alone.
    void Update(double seconds);

protected:
    std::unique_ptr<Component> Clone() const override;

private:
    enum class Phase { Loading, Ready, Showing, LoadFailed };
    struct Placement {
        PlacementSettings settings;
        Phase phase = Phase::Loading;
        // Service time at which a loading placement gets ready (or fails to load).
        double readyAt = 0;
    };
    struct Event {
        enum class Kind { Ready, Error, Start, Finish } kind;
        std::string text;
        ShowResult result = ShowResult::Failed;
    };
    struct Listener {
        WeakRef<Component> owner;
        AdListener* listener = nullptr;
    };

    void AddListener(Component& owner, AdListener& listener);
    Placement* Find(const std::string& placementId);
    const Placement* Find(const std::string& placementId) const;
    void Load(Placement& placement);
    void FailShow(const std::string& placementId, const std::string& reason);
    void EndShow(ShowResult result);
    void Report(Event event);
    void Deliver();
    void WakeForWhatIsDue();
    TestAdView& View();

    NetworkSettings settings;
    std::vector<Placement> placements;
    std::shared_ptr<Draw::Font> font;
    std::unique_ptr<TestAdView> view;
    std::vector<Listener> listeners;
    std::vector<Event> pending;
    std::string gameId;
    bool initialized = false;
    bool testMode = false;
    double now = 0;
    // The placement being shown: an index into `placements`, or -1.
    int showing = -1;
    double showingSeconds = 0;
    std::string bannerPlacementId;
    BannerPosition bannerPosition = BannerPosition::TopLeft;
    bool bannerShown = false;
};

} // namespace Engine::Ads
