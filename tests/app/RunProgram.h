#pragma once

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// A clean environment with no display at all (no X11, no Wayland, no SDL driver named), home and
// data folders inside `folder` (so a run that wrote player data would show it there), and the
// sanitizers' settings of the test run.
inline std::vector<std::string> PlayerEnvironment(const std::filesystem::path& folder) {
    std::vector<std::string> environment{"PATH=/usr/bin:/bin", "HOME=" + (folder / "home").string(),
                                         "XDG_DATA_HOME=" + (folder / "xdg").string(),
                                         "LANG=C.UTF-8"};
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
        if (const char* value = std::getenv(name)) {
            environment.push_back(std::string(name) + "=" + value);
        }
    }
    return environment;
}

// The null-terminated arrays of pointers that exec and spawn take; they point into `strings`.
inline std::vector<char*> NullTerminated(const std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (const std::string& entry : strings) {
        pointers.push_back(const_cast<char*>(entry.c_str()));
    }
    pointers.push_back(nullptr);
    return pointers;
}

// How a program ended: its exit status (-1 when a signal ended it) and everything it wrote.
struct ProgramRun {
    int status = -1;
    std::string output;
    // It was still running at the time limit and was killed.
    bool timedOut = false;
};

// Runs `arguments` (the program first) with exactly the environment `environment` ("NAME=value"
// entries), standard output and standard error together into one pipe. A program that runs
// longer than `limit` is killed, so a program that wrongly keeps running fails its test.
inline ProgramRun RunProgram(const std::vector<std::string>& arguments,
                             const std::vector<std::string>& environment,
                             std::chrono::seconds limit = std::chrono::seconds(60)) {
    std::vector<char*> argv = NullTerminated(arguments);
    std::vector<char*> envp = NullTerminated(environment);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        throw std::runtime_error("cannot make a pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    pid_t child = 0;
    int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    ProgramRun run;
    if (spawned != 0) {
        close(pipeEnds[0]);
        throw std::runtime_error("cannot start " + arguments.front());
    }
    auto deadline = std::chrono::steady_clock::now() + limit;
    char buffer[4096];
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd readable{pipeEnds[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) == 0) {
            run.timedOut = true;
            kill(child, SIGKILL);
            break;
        }
        ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        run.output.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
