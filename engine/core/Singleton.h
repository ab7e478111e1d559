#pragma once

#include "engine/core/WeakRef.h"

namespace Engine {

// The singletons' registration: the first candidate takes the slot; a slot whose object the
// engine has destroyed counts as empty, so a new scene's manager takes it again.
template <class T> void ClaimInstanceSlot(WeakRef<T>& slot, T& candidate) {
    if (!slot) {
        slot = WeakRef<T>(candidate);
    }
}

} // namespace Engine
