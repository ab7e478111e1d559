#pragma once

#include "engine/core/Component.h"

#include <string>

namespace Engine::UI {

// The name a screen reader gives the control on the same object, where its caption does not do
// (no caption, a symbol for one, the name of its row beside it).
class AccessibleName : public ComponentOf<AccessibleName> {
public:
    // The catalogs' key of the name, looked up each time it is read so that it follows the
    // language; when empty, `name` is the name as it stands.
    std::string key;
    std::string name;

    std::string Name() const;
};

} // namespace Engine::UI
