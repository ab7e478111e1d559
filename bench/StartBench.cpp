// The game's start: from spawning `caseroll --headless --frames 1` to the end of the process,
// which runs the start-up, the first frame (drawn offscreen at 1280x720) and the shutdown. The
// iteration time is the child's wall time; `peak_MB` is the largest resident size any child
// reached (getrusage's ru_maxrss through wait4). Goal: within 150 ms and 80 MB.
#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct ChildRun {
    double seconds = 0;
    long peakKilobytes = 0;
    bool succeeded = false;
};

ChildRun RunGame(const std::filesystem::path& dataFolder) {
    std::vector<std::string> arguments{CASEROLL_EXECUTABLE, "--headless",       "--frames", "1",
                                       "--data-dir",        dataFolder.string()};
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    ChildRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return run;
    }
    int status = 0;
    rusage usage{};
    pid_t waited = wait4(child, &status, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakKilobytes = usage.ru_maxrss;
    run.succeeded = waited == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

void Measure(benchmark::State& state, bool freshDataFolder) {
    const std::filesystem::path dataFolder = std::filesystem::temp_directory_path() /
                                             ("caseroll-start-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(dataFolder);
    if (!freshDataFolder && !RunGame(dataFolder).succeeded) {
        state.SkipWithError("the game did not run");
        return;
    }
    long peak = 0;
    for (auto _ : state) {
        if (freshDataFolder) {
            std::filesystem::remove_all(dataFolder);
        }
        ChildRun run = RunGame(dataFolder);
        if (!run.succeeded) {
            state.SkipWithError("the game did not run");
            break;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakKilobytes);
    }
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
    std::filesystem::remove_all(dataFolder);
}

// The usual start: the save is there.
void StartToFirstFrame(benchmark::State& state) {
    Measure(state, false);
}
BENCHMARK(StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The very first start: no data folder yet, so the save is created.
void StartToFirstFrameWithNewDataFolder(benchmark::State& state) {
    Measure(state, true);
}
BENCHMARK(StartToFirstFrameWithNewDataFolder)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

} // namespace
