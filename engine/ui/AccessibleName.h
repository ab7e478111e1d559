#pragma once

#include "engine/core/Component.h"

#include <string>

namespace Engine::UI {

// The name a screen reader gives the control on the same object, where its caption does not do
// (no caption, a symbol for one, the name of its row beside it).
class AccessibleName : public ComponentOf<AccessibleName> {
public:
    std::string name;
};

} // namespace Engine::UI
