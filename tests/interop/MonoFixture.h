/*
 * Builds a shell command for the fixture program, runs it through a pipe and hands back its exit
 * status with both output streams. Standard output comes through the pipe, while standard error
 * takes a detour through a temporary file, because popen carries only one stream.
 */
#pragma once

#include "tests/engine/nrbf/SaveText.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

// Runs the Mono fixture program (tests/interop/NrbfFixture.cs), which writes and reads saves
// with .NET's own BinaryFormatter.
namespace MonoFixture {

inline std::string Quoted(const std::string& word) {
    // Inside single quotes the shell takes everything literally except the quote itself, so that
    // one closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (const char c : word) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

struct Outcome {
    // Stays -1 if the pipe cannot be opened. Otherwise it is the wait status from pclose: 0 for
    // success, but 256 for exit code 1.
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the fixture under Mono, its standard output and error captured.
inline Outcome Fixture(const std::vector<std::string>& args) {
    const std::filesystem::path errors = std::filesystem::temp_directory_path() /
                                         ("caseroll-nrbf-" + std::to_string(getpid()) + ".err");
    std::string command = Quoted(CASEROLL_MONO);
    command.append(" ").append(Quoted(CASEROLL_NRBF_FIXTURE));
    for (const std::string& arg : args) {
        command.append(" ").append(Quoted(arg));
    }
    command.append(" 2>").append(Quoted(errors.string()));
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        outcome.err = "cannot start " + command;
        return outcome;
    }
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        outcome.out.append(buffer, n);
    }
    outcome.status = pclose(pipe);
    if (std::filesystem::exists(errors)) {
        outcome.err = SaveText::ReadFile(errors);
        std::filesystem::remove(errors);
    }
    return outcome;
}

} // namespace MonoFixture
