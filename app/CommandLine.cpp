#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <iostream>

int RunCommandLine(int argc, char** argv) {
    CLI::App app{"Caseroll: open cases, keep or sell what you win."};
    CLI11_PARSE(app, argc, argv);
    std::cout << "Caseroll\n";
    return 0;
}
