#pragma once

#include "engine/text/Culture.h"

#include <string>

// Sets the current culture for one test and restores the previous one.
class CultureScope {
public:
    explicit CultureScope(const std::string& name) : previous(Engine::Text::CurrentCultureName()) {
        Engine::Text::SetCurrentCulture(name);
    }
    ~CultureScope() { Engine::Text::SetCurrentCulture(previous); }
    CultureScope(const CultureScope&) = delete;
    CultureScope& operator=(const CultureScope&) = delete;

private:
    std::string previous;
};
