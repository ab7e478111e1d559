// `caseroll odds` and `caseroll simulate` run as a player or another tool runs them.
#include "tests/app/RunProgram.h"
#include "tests/game/TemporaryFolder.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

namespace {

const std::string oddsFolder = CASEROLL_TEST_DATA_DIR "/odds";

struct SplitRun {
    int status = -1;
    std::string out;
    std::string terminal;
};

// Runs the program with standard output into a pipe and standard error on a pseudo-terminal.
SplitRun RunWithErrorsOnTerminal(const std::vector<std::string>& arguments,
                                 const std::vector<std::string>& environment) {
    int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    if (terminal < 0 || grantpt(terminal) != 0 || unlockpt(terminal) != 0) {
        throw std::runtime_error("cannot make a pseudo-terminal");
    }
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        throw std::runtime_error("cannot make a pipe");
    }
    std::vector<char*> argv = NullTerminated(arguments);
    std::vector<char*> envp = NullTerminated(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, terminal);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, ptsname(terminal), O_RDWR | O_NOCTTY,
                                     0);
    const auto started = std::chrono::steady_clock::now();
    pid_t child = 0;
    int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        throw std::runtime_error("cannot start " + arguments.front());
    }
    SplitRun run;
    const auto deadline = started + std::chrono::seconds(60);
    char buffer[4096];
    bool outOpen = true;
    while (outOpen && std::chrono::steady_clock::now() < deadline) {
        pollfd readable[2] = {{pipeEnds[0], POLLIN, 0}, {terminal, POLLIN, 0}};
        if (poll(readable, 2, 1000) <= 0) {
            continue;
        }
        if (readable[0].revents != 0) {
            ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
            if (got <= 0) {
                outOpen = false;
            } else {
                run.out.append(buffer, static_cast<std::size_t>(got));
            }
        }
        if ((readable[1].revents & POLLIN) != 0) {
            ssize_t got = read(terminal, buffer, sizeof buffer);
            if (got > 0) {
                run.terminal.append(buffer, static_cast<std::size_t>(got));
            }
        }
    }
    if (outOpen) {
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // What the program wrote last is still in the terminal's buffer; its end reads as an error.
    fcntl(terminal, F_SETFL, O_NONBLOCK);
    for (ssize_t got; (got = read(terminal, buffer, sizeof buffer)) > 0;) {
        run.terminal.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    close(terminal);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(OddsProgram, PrintsJsonForOtherToolsAndTouchesNoPlayerData) {
    TemporaryFolder folder;
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{CASEROLL_EXECUTABLE, "odds", "--json", "--content", oddsFolder},
          {CASEROLL_EXECUTABLE, "--content", oddsFolder, "simulate", "--case", "Twin Box",
           "--openings", "1000", "--seed", "5", "--json"}}) {
        // Standard error goes to the same pipe: with no terminal there, nothing else is written.
        ProgramRun run = RunProgram(arguments, PlayerEnvironment(folder.path));
        EXPECT_EQ(run.status, 0) << run.output;
        // The whole of the output is the document: the odds of every case, or the counts.
        const nlohmann::json document = nlohmann::json::parse(run.output, nullptr, false);
        ASSERT_FALSE(document.is_discarded()) << run.output;
        if (arguments[1] == "odds") {
            ASSERT_TRUE(document.contains("cases")) << run.output;
            EXPECT_EQ(document.at("cases").size(), 4u) << run.output;
        } else {
            EXPECT_EQ(document.at("case"), "Twin Box");
            std::uint64_t total = 0;
            for (const nlohmann::json& count : document.at("counts")) {
                total += count.at("count").get<std::uint64_t>();
            }
            EXPECT_EQ(total, 1000u) << run.output;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path / "xdg"));
    EXPECT_FALSE(std::filesystem::exists(folder.path / "home"));

    ProgramRun unknown = RunProgram({CASEROLL_EXECUTABLE, "simulate", "--content", oddsFolder,
                                     "--case", "Nope", "--openings", "3"},
                                    PlayerEnvironment(folder.path));
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.output.rfind("caseroll: simulate: no case is named \"Nope\"", 0), 0u)
        << unknown.output;
}

TEST(OddsProgram, ALongSimulationWritesNothingButItsProgressBarToTheTerminal) {
    TemporaryFolder folder;
    SplitRun run =
        RunWithErrorsOnTerminal({CASEROLL_EXECUTABLE, "simulate", "--content", oddsFolder, "--case",
                                 "Twin Box", "--openings", "3000000", "--seed", "8", "--json"},
                                PlayerEnvironment(folder.path));
    ASSERT_EQ(run.status, 0) << run.out << run.terminal;
    nlohmann::json result = nlohmann::json::parse(run.out);
    EXPECT_EQ(result.at("openings"), 3000000);
    // Only the bar reaches the terminal, each drawing in place, and it is cleared before the
    // program ends. When it first shows depends on the clock (ProgressBarTest checks it with one
    // of its own); whatever a run of this machine's speed drew must be of this form.
    static const std::regex drawings(
        "(\\r\\[[# ]{40}\\] [0-9]{1,3}% [0-9]+/3000000 openings)*(\\r\\x1B\\[K)?");
    EXPECT_TRUE(std::regex_match(run.terminal, drawings)) << run.terminal;
    EXPECT_TRUE(run.terminal.empty() || run.terminal.ends_with("\r\033[K")) << run.terminal;
}

} // namespace
