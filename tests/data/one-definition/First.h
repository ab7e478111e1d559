#pragma once

#include <string>

// Two helpers of one name in two files (headers, so that the test program does not compile
// them): the checker must name the clash.
class Scope {
public:
    std::string previous;
};

namespace {
// File-local: another file may use the name.
struct Local {};
} // namespace
