/*
 * Moves a focus ring between the controls a press could reach, judged by the places the last
 * layout recorded in the interface system. Process drains the queued moves into Handle, which
 * submits, steps or picks a neighbour from Reachable, while Settle chooses again after a layout
 * when the focused control can no longer be reached. The event system's own hit test decides what
 * is covered, so keys and pointer agree. The focus is a weak reference beside a separate shown
 * flag, and code here that changes either also moves the version on.
 */
#include "engine/ui/KeyboardFocus.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Control.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/Placement.h"
#include "engine/ui/ReadingOrder.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <unordered_set>

namespace Engine::UI {

namespace {

// The search starts at the parent, so a scroll view on the object itself does not count, and a
// disabled view is passed over for one further out.
ScrollView* ScrollViewAbove(const SceneObject& object) {
    for (const SceneObject* node = object.Parent(); node != nullptr; node = node->Parent()) {
        if (auto* view = node->GetComponent<ScrollView>(); view != nullptr && view->Enabled()) {
            return view;
        }
    }
    return nullptr;
}

Draw::Rect AreaOf(const Control& control) {
    const Placement* placement = Placement::Of(control.Object());
    return placement != nullptr ? placement->PixelArea() : Draw::Rect{};
}

} // namespace

Control* KeyboardFocus::Focused() const {
    return shown ? focused.Get() : nullptr;
}

// Only the flag falls and the reference stays; Handle ignores it while the ring is hidden.
void KeyboardFocus::Hide() {
    if (shown) {
        shown = false;
        ++version;
    }
}

bool KeyboardFocus::IsReachable(Control& control) const {
    if (!control.IsActiveAndEnabled() || !control.Interactable() || !control.TakesFocus()) {
        return false;
    }
    const Placement* placement = Placement::Of(control.Object());
    const Graphic* graphic = placement != nullptr ? placement->GetGraphic() : nullptr;
    if (graphic == nullptr) {
        return false;
    }
    std::optional<InterfaceSystem::DrawnPlace> place = system->DrawnPlaceOf(*graphic);
    if (!place) {
        return false;
    }
    // What the pointer would hit in the middle of the control's visible part.
    const Draw::Rect visible = place->area.Intersection(place->clip);
    // The middle of the visible part is tested, not of the whole area: an area from x 0 to 100
    // clipped to 0 to 40 is tested at 20, since its own middle, 50, is clipped away.
    if (visible.width > 0 && visible.height > 0 &&
        events->ReceiverAt(visible.Center(), PressInterest) == &control) {
        return true;
    }
    // An entry scrolled out of its list's view, when the view itself is not covered.
    ScrollView* view = ScrollViewAbove(control.Object());
    return view != nullptr && place->clip.width > 0 && place->clip.height > 0 &&
           events->ReceiverAt(place->clip.Center(), DragInterest) == view;
}

std::vector<Control*> KeyboardFocus::Reachable() const {
    std::vector<Control*> found;
    std::unordered_set<Control*> seen;
    for (Graphic* graphic : system->DrawnGraphics()) {
        for (const auto& component : graphic->Object().Components()) {
            auto* control = dynamic_cast<Control*>(component.get());
            // Inserting before the reachability test means a control met again through another
            // graphic is neither hit-tested nor listed twice.
            if (control != nullptr && seen.insert(control).second && IsReachable(*control)) {
                found.push_back(control);
            }
        }
    }
    SortInReadingOrder(found, [](Control* control) { return AreaOf(*control); });
    return found;
}

void KeyboardFocus::FocusOn(Control* control) {
    // The same control passes this check after Hide, so its ring can show again.
    if (control == focused.Get() && shown) {
        return;
    }
    focused = control;
    shown = true;
    ++version;
    events->SetSelected(control);
    if (ScrollView* view = ScrollViewAbove(control->Object())) {
        view->BringIntoView(*Placement::Of(control->Object()));
    }
}

void KeyboardFocus::Handle(Navigation move) {
    Control* current = focused.Get();
    const bool onControl = shown && current != nullptr && IsReachable(*current);
    if (move == Navigation::Press) {
        if (onControl) {
            current->Submit();
        }
        return;
    }
    // A Step that returns false falls through, and Left or Right then moves the focus like
    // Previous or Next.
    if (onControl && (move == Navigation::Left || move == Navigation::Right) &&
        current->Step(move == Navigation::Right ? 1 : -1)) {
        return;
    }
    std::vector<Control*> reachable = Reachable();
    if (reachable.empty()) {
        return;
    }
    auto at = std::find(reachable.begin(), reachable.end(), current);
    if (!onControl || at == reachable.end()) {
        FocusOn(reachable.front());
        return;
    }
    const auto count = static_cast<std::ptrdiff_t>(reachable.size());
    std::ptrdiff_t index = at - reachable.begin();
    const bool forward =
        move == Navigation::Next || move == Navigation::Down || move == Navigation::Right;
    // Going back adds count - 1 because % keeps a negative sign in C++: with four controls, back
    // from 0 gives (0 + 3) % 4 = 3, and forward from 3 gives 0.
    index = (index + (forward ? 1 : count - 1)) % count;
    FocusOn(reachable[static_cast<std::size_t>(index)]);
}

void KeyboardFocus::Process() {
    std::vector<Navigation> batch;
    // Swapping first means a move fed while a control handles its press waits for the next Process
    // instead of growing the vector being walked.
    batch.swap(queue);
    for (Navigation move : batch) {
        Handle(move);
    }
}

void KeyboardFocus::Settle() {
    // The focused control went away (a new screen, a dialog over it): the ring goes on to what
    // the keys reach now, or waits for something to reach.
    if (!shown || (focused.Get() != nullptr && IsReachable(*focused.Get()))) {
        return;
    }
    std::vector<Control*> reachable = Reachable();
    if (!reachable.empty()) {
        FocusOn(reachable.front());
    } else if (focused.Get() != nullptr) {
        // The flag stays set, so a later Settle focuses the first control that appears; the null
        // check above moves the version once, not every frame.
        focused = nullptr;
        ++version;
    }
}

std::optional<Draw::Rect> KeyboardFocus::RingArea() const {
    Control* control = Focused();
    if (control == nullptr) {
        return std::nullopt;
    }
    const Placement* placement = Placement::Of(control->Object());
    const Graphic* graphic = placement != nullptr ? placement->GetGraphic() : nullptr;
    if (graphic == nullptr) {
        return std::nullopt;
    }
    std::optional<InterfaceSystem::DrawnPlace> place = system->DrawnPlaceOf(*graphic);
    if (!place) {
        return std::nullopt;
    }
    const Draw::Rect visible = place->area.Intersection(place->clip);
    // A focused entry scrolled wholly out of its clip keeps the focus but has no ring to draw.
    if (visible.width <= 0 || visible.height <= 0) {
        return std::nullopt;
    }
    return visible;
}

} // namespace Engine::UI
