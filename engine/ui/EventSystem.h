#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/PointerReceiver.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine::UI {

class Graphic;
class InterfaceSystem;

// One thing the primary pointer did, in output pixels (y down).
struct PointerInput {
    enum class Kind { Move, Press, Release, Wheel };
    Kind kind = Kind::Move;
    Vector2 position;
    Vector2 wheel;
};

// Turns the primary pointer into events for the interface: which element the pointer is over,
// press, release, click, drag, the wheel, and the selected element. Input is fed between frames
// (by the backend or a test) and handled in the input stage of the next frame, against what the
// previous frame drew.
class EventSystem {
public:
    explicit EventSystem(InterfaceSystem& owner) : system(&owner), focus(owner, *this) {}

    void Feed(const PointerInput& input) { queue.push_back(input); }
    void Move(Vector2 position) { Feed({PointerInput::Kind::Move, position, {}}); }
    void Press(Vector2 position) { Feed({PointerInput::Kind::Press, position, {}}); }
    void Release(Vector2 position) { Feed({PointerInput::Kind::Release, position, {}}); }
    void Wheel(Vector2 position, Vector2 steps) {
        Feed({PointerInput::Kind::Wheel, position, steps});
    }

    // The input stage: handles what was fed since the last frame.
    void Process();

    // Whether the pointer is over an element that catches it.
    bool IsPointerOverInterface() const { return overInterface; }
    // The primary button went down during this frame's input.
    bool PressedThisFrame() const { return pressedThisFrame; }
    bool ButtonDown() const { return buttonDown; }
    Vector2 PointerPosition() const { return position; }

    // The selected element: the control pressed last, until a press lands elsewhere.
    Component* Selected() const { return selected.Get(); }
    void SetSelected(Component* element) { selected = element; }

    // The keys' focus ring; pressing, moving or turning the wheel hides it.
    KeyboardFocus& Focus() { return focus; }
    const KeyboardFocus& Focus() const { return focus; }

    // The receiver the pointer would reach at this output pixel for that interest, as the last
    // frame drew: the first one from the graphic hit up through its ancestors.
    Component* ReceiverAt(Vector2 pixel, unsigned interest) const;

    // Movement in pixels after which a press becomes a drag.
    float dragThreshold = 8;

private:
    struct Target {
        WeakRef<Component> component;
        PointerReceiver* receiver = nullptr;
        PointerReceiver* Get() const { return component ? receiver : nullptr; }
    };

    Target Find(const Graphic* hit, unsigned interest) const;
    // Runs `call` on the receiver, if any, guarded: a failing receiver is logged to the scene's
    // log.
    template <class Call> void Deliver(PointerReceiver* receiver, Call&& call) const;
    void Handle(const PointerInput& input);
    void UpdateHover(const PointerEvent& event);
    PointerEvent MakeEvent(Vector2 at, Vector2 wheel = {});

    InterfaceSystem* system;
    std::vector<PointerInput> queue;
    Vector2 position;
    Vector2 pressPosition;
    bool hasPosition = false;
    bool buttonDown = false;
    bool dragging = false;
    bool clickEligible = false;
    bool pressedThisFrame = false;
    bool overInterface = false;
    Target hovered;
    // What the hover was last worked out from: a pointer standing still over an interface that
    // did not change keeps it.
    struct HoverSource {
        Vector2 position;
        std::uint64_t drawnChanges = 0;
        std::uint64_t liveChanges = 0;
        friend bool operator==(const HoverSource&, const HoverSource&) = default;
    };
    std::optional<HoverSource> hoverSource;
    Target pressed;
    Target dragged;
    WeakRef<Component> selected;
    KeyboardFocus focus;
};

} // namespace Engine::UI
