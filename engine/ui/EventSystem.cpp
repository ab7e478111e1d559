/*
 * Queues pointer input and, once a frame, replays it as hover, press, click, drag and wheel calls
 * on the receivers found under the pointer. Process() takes the queue, Handle() advances the press
 * and drag state for each input, and Find() climbs from the graphic hit to the nearest component
 * with the wanted interest. The targets hovered, pressed and dragged are kept between frames with
 * weak references, so a receiver destroyed in between is skipped.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Failure.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InterfaceSystem.h"

#include <cmath>

namespace Engine::UI {

template <class Call> void EventSystem::Deliver(PointerReceiver* receiver, Call&& call) const {
    if (receiver != nullptr) {
        Guarded(system->GetScene().GetLog(), [&] { call(*receiver); });
    }
}

// A parent is reached when nothing on the child wants the interest, so a press on a graphic inside
// a control goes to the control, while a drag from the same place can go to something further up.
EventSystem::Target EventSystem::Find(const Graphic* hit, unsigned interest) const {
    if (hit == nullptr) {
        return {};
    }
    for (const SceneObject* node = &hit->Object(); node != nullptr; node = node->Parent()) {
        for (const auto& component : node->Components()) {
            auto* receiver = dynamic_cast<PointerReceiver*>(component.get());
            if (receiver != nullptr && (receiver->PointerInterests() & interest) != 0 &&
                component->IsActiveAndEnabled()) {
                // The weak reference guards the raw pointer beside it: Target::Get() gives null
                // once the component is gone.
                return {WeakRef<Component>(component.get()), receiver};
            }
        }
    }
    return {};
}

Component* EventSystem::ReceiverAt(Vector2 pixel, unsigned interest) const {
    return Find(system->GraphicAt(pixel), interest).component.Get();
}

PointerEvent EventSystem::MakeEvent(Vector2 at, Vector2 wheel) {
    PointerEvent event;
    event.position = at;
    event.pressPosition = pressPosition;
    // At the first input there is no earlier position, so the delta is zero; a later step from
    // (100, 50) to (110, 50) gives (10, 0).
    event.delta = hasPosition ? Vector2{at.x - position.x, at.y - position.y} : Vector2{};
    event.wheel = wheel;
    return event;
}

void EventSystem::UpdateHover(const PointerEvent& event) {
    Target now = Find(system->GraphicAt(event.position), HoverInterest);
    if (now.Get() == hovered.Get()) {
        return;
    }
    Target before = hovered;
    hovered = now;
    Deliver(before.Get(), [&](PointerReceiver& receiver) { receiver.PointerLeft(event); });
    Deliver(now.Get(), [&](PointerReceiver& receiver) { receiver.PointerEntered(event); });
}

void EventSystem::Process() {
    pressedThisFrame = false;
    // Handlers may feed more input; it waits for the next frame.
    std::vector<PointerInput> batch;
    batch.swap(queue);
    for (const PointerInput& input : batch) {
        // The pointer in use hides the keys' ring; a pointer that stands still does not.
        if (input.kind != PointerInput::Kind::Move || !hasPosition ||
            !(input.position == position)) {
            focus.Hide();
        }
        Handle(input);
    }
    focus.Process();
    if (hasPosition) {
        // What is under a pointer that stands still changes when the interface moves, or when a
        // control comes or goes.
        const HoverSource source{position, system->DrawnChanges(),
                                 system->GetScene().LiveChanges()};
        if (!batch.empty() || hoverSource != source) {
            hoverSource = source;
            UpdateHover(MakeEvent(position));
            overInterface = system->GraphicAt(position) != nullptr;
        }
    }
}

void EventSystem::Handle(const PointerInput& input) {
    PointerEvent event = MakeEvent(input.position, input.wheel);
    // The event is made first because its delta needs the previous position.
    position = input.position;
    hasPosition = true;
    switch (input.kind) {
    case PointerInput::Kind::Move: {
        if (buttonDown && !dragging && dragged.Get() != nullptr) {
            float dx = position.x - pressPosition.x;
            float dy = position.y - pressPosition.y;
            // With a threshold of 8, a move of (6, 5) is 7.8 pixels and still a press; (6, 6) is
            // 8.5 and starts the drag, which also rules out a click.
            if (std::sqrt(dx * dx + dy * dy) >= dragThreshold) {
                dragging = true;
                clickEligible = false;
                Deliver(dragged.Get(),
                        [&](PointerReceiver& receiver) { receiver.DragBegan(event); });
            }
        }
        if (dragging) {
            Deliver(dragged.Get(), [&](PointerReceiver& receiver) { receiver.Dragged(event); });
        }
        UpdateHover(event);
        break;
    }
    case PointerInput::Kind::Press: {
        UpdateHover(event);
        buttonDown = true;
        pressedThisFrame = true;
        pressPosition = position;
        // The event was made with the position of the press before this one.
        event.pressPosition = position;
        const Graphic* hit = system->GraphicAt(position);
        // A press elsewhere than on the selected element clears the selection; a control that
        // accepts the press selects itself.
        Target selectable = Find(hit, PressInterest);
        // Cleared before Pressed() is delivered below, so that the selection a control makes there
        // stands.
        if (selectable.component.Get() != selected.Get()) {
            selected = nullptr;
        }
        pressed = selectable;
        dragged = Find(hit, DragInterest);
        dragging = false;
        clickEligible = true;
        Deliver(pressed.Get(), [&](PointerReceiver& receiver) { receiver.Pressed(event); });
        break;
    }
    case PointerInput::Kind::Release: {
        // A release with no press before it is ignored.
        if (!buttonDown) {
            break;
        }
        buttonDown = false;
        Target over = Find(system->GraphicAt(position), PressInterest);
        PointerReceiver* receiver = pressed.Get();
        Deliver(receiver, [&](PointerReceiver& target) { target.Released(event); });
        // The target under the pointer is checked again after Released(), so a receiver destroyed
        // by that call gets no click.
        if (clickEligible && receiver != nullptr && over.Get() == receiver) {
            Deliver(receiver, [&](PointerReceiver& target) { target.Clicked(event); });
        }
        if (dragging) {
            Deliver(dragged.Get(), [&](PointerReceiver& target) { target.DragEnded(event); });
        }
        pressed = {};
        dragged = {};
        dragging = false;
        clickEligible = false;
        UpdateHover(event);
        break;
    }
    case PointerInput::Kind::Wheel: {
        Target target = Find(system->GraphicAt(position), WheelInterest);
        Deliver(target.Get(), [&](PointerReceiver& receiver) { receiver.WheelTurned(event); });
        break;
    }
    }
}

} // namespace Engine::UI
