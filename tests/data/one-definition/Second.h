/*
 * Defines a Scope with a constructor beside a file-local Local, and one function that uses Scope.
 */
#pragma once

#include <string>

class Scope {
public:
    explicit Scope(const std::string& name) : previous(name) {}
    std::string previous;
};

namespace {
struct Local {
    int other = 0;
};
} // namespace

int Use() {
    struct InFunction {};
    return Scope("x").previous.size() > 0 ? 1 : 0;
}
