#pragma once

#include "engine/text/Culture.h"

#include <string>
#include <string_view>

// Makes a culture current for one test and restores the one before it.
class CultureScope {
public:
    explicit CultureScope(std::string_view culture) : previous(Engine::Text::CurrentCultureName()) {
        Engine::Text::SetCurrentCulture(culture);
    }
    ~CultureScope() { Engine::Text::SetCurrentCulture(previous); }
    CultureScope(const CultureScope&) = delete;
    CultureScope& operator=(const CultureScope&) = delete;

    // Switches to another culture inside the same scope.
    void Set(std::string_view culture) { Engine::Text::SetCurrentCulture(culture); }

private:
    std::string previous;
};
