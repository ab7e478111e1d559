/*
 * Runs a small state machine for each placement: loading, then ready or failed, and after a show
 * loading again. Initialize copies the configured placements and starts their loads; Update moves
 * the service clock on, changes the phases whose time has come and refreshes the view. What
 * happens is queued by Report and handed to the listeners by Deliver near the end of Update, so a
 * call such as Show runs no listener code itself. View makes the test advertisement's view on
 * first use, and the close button there leads back to Close.
 */
#include "engine/ads/Advertising.h"

#include "engine/ads/TestAdView.h"
#include "engine/core/Failure.h"
#include "engine/core/Scene.h"
#include "engine/draw/Font.h"

#include <algorithm>
#include <stdexcept>

namespace Engine::Ads {

namespace {

// ShowingPlacement returns a reference, so the case with no advertisement needs a string that
// outlives the call.
const std::string nothing;

std::string Describe(const std::string& placementId) {
    return "Placement \"" + placementId + "\"";
}

} // namespace

// Defined here, where TestAdView is a complete type: the header only declares it, and destroying
// the unique_ptr to it needs the full class.
Advertising::Advertising() = default;
Advertising::~Advertising() = default;

std::unique_ptr<Component> Advertising::Clone() const {
    throw std::logic_error("the advertising service of a scene cannot be copied");
}

void Advertising::PlugInto(Scene& scene) {
    scene.AddFrameStage(FrameStage::Input,
                        [this] { Update(GetScene().Time().UnscaledDeltaTime()); });
}

// Only stores the value. Initialize copies the settings into `placements`, so a call after that
// does not reach the running ones.
void Advertising::Configure(NetworkSettings value) {
    settings = std::move(value);
}

void Advertising::SetFont(std::shared_ptr<Draw::Font> value) {
    font = std::move(value);
    if (view) {
        view->SetFont(font);
    }
}

void Advertising::Initialize(const std::string& id, bool withTestMode) {
    if (id.empty()) {
        Report({Event::Kind::Error, "Initialization failed: the game ID is empty"});
        return;
    }
    if (initialized) {
        if (id != gameId) {
            Report({Event::Kind::Error, "Already initialized with game ID " + gameId +
                                            "; game ID " + id + " is ignored"});
            return;
        }
        testMode = testMode || withTestMode;
        return;
    }
    initialized = true;
    gameId = id;
    testMode = withTestMode;
    placements.clear();
    for (const PlacementSettings& each : settings.placements) {
        Placement placement;
        placement.settings = each;
        placements.push_back(placement);
        // Load only sets a time, so even with `readyAfter` 0 the placement gets ready in the next
        // Update, not here.
        Load(placements.back());
    }
    View();
}

void Advertising::AddListener(Component& owner, AdListener& listener) {
    for (const Listener& each : listeners) {
        // The owner is compared as well as the address, so an entry left by a destroyed component
        // does not count for a new one placed at the same address.
        if (each.listener == &listener && each.owner.Get() == &owner) {
            return;
        }
    }
    listeners.push_back({WeakRef<Component>(owner), &listener});
}

// With duplicate identifiers the first placement wins. The pointer stays valid while `placements`
// is not refilled, which happens only in the first accepted Initialize.
Advertising::Placement* Advertising::Find(const std::string& placementId) {
    for (Placement& placement : placements) {
        if (placement.settings.id == placementId) {
            return &placement;
        }
    }
    return nullptr;
}

const Advertising::Placement* Advertising::Find(const std::string& placementId) const {
    // The cast is harmless because the other Find changes nothing; the result becomes const again
    // on return.
    return const_cast<Advertising*>(this)->Find(placementId);
}

void Advertising::Load(Placement& placement) {
    placement.phase = Phase::Loading;
    // A time on the service clock, not a countdown: at 12.5 with a delay of 3 the placement is due
    // at 15.5.
    placement.readyAt = now + placement.settings.readyAfter;
}

bool Advertising::IsReady(const std::string& placementId) const {
    const Placement* placement = Find(placementId);
    return placement != nullptr && placement->phase == Phase::Ready;
}

const std::string& Advertising::ShowingPlacement() const {
    return showing < 0 ? nothing : placements[static_cast<std::size_t>(showing)].settings.id;
}

// The error is queued before the finish, so a listener knows the reason by the time it hears that
// the show failed.
void Advertising::FailShow(const std::string& placementId, const std::string& reason) {
    Report({Event::Kind::Error, reason});
    Report({Event::Kind::Finish, placementId, ShowResult::Failed});
}

void Advertising::Show(const std::string& placementId) {
    if (!initialized) {
        FailShow(placementId,
                 Describe(placementId) + " cannot be shown: advertising is not initialized");
        return;
    }
    Placement* placement = Find(placementId);
    if (placement == nullptr) {
        FailShow(placementId, Describe(placementId) + " does not exist");
        return;
    }
    if (placement->settings.kind == PlacementKind::Banner) {
        FailShow(placementId, Describe(placementId) + " is a banner; it is shown as a banner");
        return;
    }
    // Tested before the phase: a placement that is itself showing is not Ready, and would
    // otherwise be reported as not ready.
    if (showing >= 0) {
        FailShow(placementId, Describe(placementId) + " cannot be shown while " +
                                  Describe(ShowingPlacement()) + " is showing");
        return;
    }
    if (placement->phase != Phase::Ready) {
        FailShow(placementId, Describe(placementId) + " is not ready");
        return;
    }
    if (placement->settings.failure == PlacementFailure::Show) {
        // A failed show uses the advertisement up, so the placement has to wait its whole delay
        // again.
        Load(*placement);
        FailShow(placementId, Describe(placementId) + " failed to show (test network failure)");
        return;
    }
    placement->phase = Phase::Showing;
    // Kept as an index, from the distance between the found element and the first one; -1 is left
    // for "none".
    showing = static_cast<int>(placement - placements.data());
    showingSeconds = 0;
    Report({Event::Kind::Start, placementId});
    View().ShowAd(placementId, placement->settings.kind, placement->settings.duration, testMode);
    // Writes the countdown for second 0 at once; otherwise the overlay would keep the previous
    // advertisement's texts until the next Update.
    View().UpdateAd(0, CanClose());
}

bool Advertising::CanClose() const {
    if (showing < 0) {
        return false;
    }
    const PlacementSettings& shown = placements[static_cast<std::size_t>(showing)].settings;
    // With a duration of 5 an interstitial can be closed from 5.0 seconds on, a rewarded video
    // already at 0.
    return shown.kind == PlacementKind::Rewarded || showingSeconds >= shown.duration;
}

void Advertising::Close() {
    if (!CanClose()) {
        return;
    }
    const PlacementSettings& shown = placements[static_cast<std::size_t>(showing)].settings;
    // A rewarded video of 30 seconds closed at 12 is Skipped, at 30 Finished. An interstitial gets
    // past CanClose only after its duration, so it is always Finished.
    const bool skipped = shown.kind == PlacementKind::Rewarded && showingSeconds < shown.duration;
    EndShow(skipped ? ShowResult::Skipped : ShowResult::Finished);
}

// Needs a show in progress, since it uses `showing` as an index; Close makes sure of that through
// CanClose. The reference is taken before the index is reset.
void Advertising::EndShow(ShowResult result) {
    Placement& shown = placements[static_cast<std::size_t>(showing)];
    showing = -1;
    showingSeconds = 0;
    Load(shown);
    View().HideAd();
    Report({Event::Kind::Finish, shown.settings.id, result});
}

void Advertising::SetBannerPosition(BannerPosition position) {
    bannerPosition = position;
    if (bannerShown) {
        View().ShowBanner(bannerPlacementId, bannerPosition, testMode);
    }
}

void Advertising::ShowBanner(const std::string& placementId) {
    const Placement* placement = Find(placementId);
    // The tests run from general to special, and the null test must come before those that read
    // the placement. A refusal queues an error but no finish event, and leaves a banner already on
    // screen as it is.
    std::string problem;
    if (!initialized) {
        problem = " cannot be shown: advertising is not initialized";
    } else if (placement == nullptr) {
        problem = " does not exist";
    } else if (placement->settings.kind != PlacementKind::Banner) {
        problem = " is not a banner";
    } else if (placement->phase != Phase::Ready) {
        problem = " is not ready";
    } else if (placement->settings.failure == PlacementFailure::Show) {
        problem = " failed to show (test network failure)";
    }
    if (!problem.empty()) {
        Report({Event::Kind::Error, Describe(placementId) + problem});
        return;
    }
    // The phase stays Ready, so the same banner can be shown again without another load.
    bannerPlacementId = placementId;
    bannerShown = true;
    View().ShowBanner(placementId, bannerPosition, testMode);
}

void Advertising::HideBanner(bool destroy) {
    bannerShown = false;
    if (destroy) {
        bannerPlacementId.clear();
    }
    // Uses `view` directly, because View would build the whole view just to hide something in it.
    if (view) {
        view->HideBanner();
    }
}

void Advertising::Update(double seconds) {
    now += seconds;
    // Report only appends to the queue, so no listener can touch `placements` during this loop.
    for (Placement& placement : placements) {
        if (placement.phase != Phase::Loading || now < placement.readyAt) {
            continue;
        }
        if (placement.settings.failure == PlacementFailure::Load) {
            // A final state: Load is not called again, so the placement neither gets ready nor
            // wakes the loop any more.
            placement.phase = Phase::LoadFailed;
            Report({Event::Kind::Error,
                    Describe(placement.settings.id) + " failed to load (test network failure)"});
        } else {
            placement.phase = Phase::Ready;
            Report({Event::Kind::Ready, placement.settings.id});
        }
    }
    if (bannerShown) {
        // Fitted each frame, since the size of the screen can change while the banner stays up.
        View().FitBanner();
    }
    if (bannerShown || showing >= 0) {
        View().FollowLanguage();
    }
    if (showing >= 0) {
        showingSeconds += seconds;
        View().UpdateAd(showingSeconds, CanClose());
    }
    // Comes after the phase changes, so their events go out in the same update, and before the
    // wake-up, which must see what the listeners have queued meanwhile.
    Deliver();
    WakeForWhatIsDue();
}

void Advertising::WakeForWhatIsDue() {
    // A loop at rest still runs a frame when a placement gets ready, and every frame while an
    // advertisement counts down or events wait to be reported.
    Scene& scene = GetScene();
    if (showing >= 0 || !pending.empty()) {
        scene.WakeWithin(0);
    }
    for (const Placement& placement : placements) {
        if (placement.phase == Phase::Loading) {
            // The remaining time, not the due time: due at 15.5 with the clock at 14 asks for a
            // frame within 1.5 seconds.
            scene.WakeWithin(placement.readyAt - now);
        }
    }
}

void Advertising::Report(Event event) {
    pending.push_back(std::move(event));
}

void Advertising::Deliver() {
    if (pending.empty()) {
        return;
    }
    // A listener may show an advertisement, and so report more: those wait for the next update.
    std::vector<Event> events;
    events.swap(pending);
    std::erase_if(listeners, [](const Listener& each) { return !each.owner; });
    // A copy, because a listener may add another one during the calls and so reallocate
    // `listeners`. The new one hears from the next delivery on.
    const std::vector<Listener> receivers = listeners;
    for (const Event& event : events) {
        for (const Listener& receiver : receivers) {
            // Tested again for each event, as an earlier call in this delivery may have destroyed
            // the owner. The listener is the same object as its owner, so the plain pointer is
            // good while the owner lives.
            if (!receiver.owner) {
                continue;
            }
            AdListener& listener = *receiver.listener;
            Guarded(GetScene().GetLog(), [&] {
                switch (event.kind) {
                case Event::Kind::Ready:
                    listener.OnAdsReady(event.text);
                    break;
                case Event::Kind::Error:
                    listener.OnAdsDidError(event.text);
                    break;
                case Event::Kind::Start:
                    listener.OnAdsDidStart(event.text);
                    break;
                case Event::Kind::Finish:
                    listener.OnAdsDidFinish(event.text, event.result);
                    break;
                }
            });
        }
    }
}

TestAdView& Advertising::View() {
    if (!view) {
        // The button holds a weak reference, so a click that comes after the service is gone does
        // nothing.
        WeakRef<Advertising> self(*this);
        view = std::make_unique<TestAdView>(GetScene(), font, [self] {
            if (Advertising* service = self.Get()) {
                service->Close();
            }
        });
    }
    return *view;
}

} // namespace Engine::Ads
