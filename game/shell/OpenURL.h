#pragma once

#include "engine/core/Component.h"

#include <string>

// A link button: opens its address, silently.
class OpenURL : public Engine::ComponentOf<OpenURL> {
public:
    std::string Url;

    void Open();
};
