/*
 * Resolves the name on every read, so no translated copy goes stale.
 */
#include "engine/ui/AccessibleName.h"

#include "engine/platform/Platform.h"

namespace Engine::UI {

std::string AccessibleName::Name() const {
    return key.empty() ? name : GetPlatform().texts.Get(key);
}

} // namespace Engine::UI
