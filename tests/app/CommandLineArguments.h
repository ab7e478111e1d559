#pragma once

#include "app/CommandLine.h"

#include <vector>

// The command line read as the program reads it: its name, then `arguments`.
inline ParsedCommandLine ParseArguments(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "caseroll");
    return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}
