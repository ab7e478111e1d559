#pragma once

#include "engine/core/WeakRef.h"
#include "engine/draw/Rect.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine::UI {

class Control;
class EventSystem;
class InterfaceSystem;

// What a key (or a controller's button) asks of the keyboard focus.
enum class Navigation { Next, Previous, Up, Down, Left, Right, Press };

// The keyboard's focus: a ring round one control, moved through the controls the pointer could
// press now (drawn, interactable, not covered; list entries scrolled out of their view count too),
// in reading order: rows from the top, each from the left. Moves come between frames and are
// handled in the input stage, after the pointer's input. Next, Down and Right go forward,
// Previous, Up and Left back, wrapping at the ends; Left and Right step a focused slider instead.
// Press does what a click does. The ring shows only after a key: the pointer hides it, and the
// first move after that lands on the first control in reading order, as the ring does by itself
// when its control goes away (a new screen, a dialog over it). A focused entry of a scroll view
// is scrolled into its view.
class KeyboardFocus {
public:
    KeyboardFocus(InterfaceSystem& interface, EventSystem& events)
        : system(&interface), events(&events) {}

    void Feed(Navigation move) { queue.push_back(move); }
    // The input stage: the moves fed since the last frame, against what the last frame drew.
    void Process();
    // After the layout: a ring whose control went away goes on to the first one reached now.
    void Settle();
    // The pointer was used.
    void Hide();

    bool Shown() const { return shown; }
    // The focused control while the ring shows, else nullptr (also while the keys are in use
    // on a screen with nothing to reach).
    Control* Focused() const;
    // Where the ring is drawn (output pixels, y down), when it shows.
    std::optional<Draw::Rect> RingArea() const;
    // Moves on whenever the ring shows, hides or goes to another control: what is drawn changed.
    std::uint64_t Version() const { return version; }

    // The controls the keys reach now, in reading order.
    std::vector<Control*> Reachable() const;
    // Shows the ring on the control (a screen reader's element took the focus).
    void FocusOn(Control& control) { FocusOn(&control); }

private:
    bool IsReachable(Control& control) const;
    void FocusOn(Control* control);
    void Handle(Navigation move);

    InterfaceSystem* system;
    EventSystem* events;
    std::vector<Navigation> queue;
    WeakRef<Control> focused;
    bool shown = false;
    std::uint64_t version = 0;
};

} // namespace Engine::UI
