#pragma once

#include "engine/core/Vector.h"

namespace Engine::UI {

// One pointer event as a receiver sees it. Positions are output pixels, y down.
struct PointerEvent {
    Vector2 position;
    // Where the button went down.
    Vector2 pressPosition;
    // Movement since the previous event.
    Vector2 delta;
    // Wheel steps: y > 0 away from the user, x > 0 to the right.
    Vector2 wheel;
};

// What a receiver wants to hear about; the event system hands each kind of event to the first
// receiver, from the element under the pointer up through its ancestors, that wants it.
enum PointerInterest : unsigned {
    HoverInterest = 1, // PointerEntered, PointerLeft
    PressInterest = 2, // Pressed, Released, Clicked
    DragInterest = 4,  // DragBegan, Dragged, DragEnded
    WheelInterest = 8, // WheelTurned
};

// Mixed into components that react to the pointer.
class PointerReceiver {
public:
    virtual ~PointerReceiver() = default;
    virtual unsigned PointerInterests() const = 0;

    virtual void PointerEntered(const PointerEvent&) {}
    virtual void PointerLeft(const PointerEvent&) {}
    virtual void Pressed(const PointerEvent&) {}
    virtual void Released(const PointerEvent&) {}
    // Pressed and released over the same receiver, and not dragged in between.
    virtual void Clicked(const PointerEvent&) {}
    virtual void DragBegan(const PointerEvent&) {}
    virtual void Dragged(const PointerEvent&) {}
    virtual void DragEnded(const PointerEvent&) {}
    virtual void WheelTurned(const PointerEvent&) {}

protected:
    PointerReceiver() = default;
    PointerReceiver(const PointerReceiver&) = default;
    PointerReceiver& operator=(const PointerReceiver&) = default;
};

} // namespace Engine::UI
