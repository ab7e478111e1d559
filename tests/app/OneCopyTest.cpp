// Copies of the game's program on one data folder: one plays, the others that would write are
// refused, and the folder is free the moment the playing copy dies.
#include "tests/app/RunProgram.h"
#include "tests/game/TemporaryFolder.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace {

constexpr const char* refusal = "Caseroll is already running with this data folder.";

// The program started in the background, its output thrown away; killed and waited for at the
// end unless the test did so.
class Running {
public:
    Running(const std::vector<std::string>& arguments,
            const std::vector<std::string>& environment) {
        std::vector<char*> argv = NullTerminated(arguments);
        std::vector<char*> envp = NullTerminated(environment);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const int spawned =
            posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            throw std::runtime_error("cannot start " + arguments.front());
        }
    }
    ~Running() { Kill(); }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

    // Kills it as `kill -9` does and waits until it is gone.
    void Kill() {
        if (child > 0) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            child = 0;
        }
    }
    bool StillRunning() const { return child > 0 && waitpid(child, nullptr, WNOHANG) == 0; }

private:
    pid_t child = 0;
};

class OneCopy : public testing::Test {
protected:
    std::vector<std::string> Game(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), {CASEROLL_EXECUTABLE, "--data-dir", data.string()});
        return arguments;
    }
    ProgramRun Run(const std::vector<std::string>& arguments) const {
        return RunProgram(Game(arguments), PlayerEnvironment(folder.path));
    }
    // A headless copy that plays for far longer than the test, started once it holds the folder:
    // the save it writes at its start comes after the lock.
    std::unique_ptr<Running> StartPlaying() const {
        auto running = std::make_unique<Running>(Game({"--headless", "--frames", "100000000"}),
                                                 PlayerEnvironment(folder.path));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!std::filesystem::exists(data / "save.dat") && running->StillRunning() &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_TRUE(running->StillRunning()) << "the first copy did not keep running";
        return running;
    }
    void WriteSaveDocument() const {
        ProgramRun shown = Run({"save", "show"});
        ASSERT_EQ(shown.status, 0) << shown.output;
        std::ofstream(document) << shown.output;
    }

    TemporaryFolder folder;
    std::filesystem::path data = folder.path / "data";
    std::filesystem::path document = folder.path / "save.json";
};

TEST_F(OneCopy, ASecondCopyThatWouldWriteIsRefusedAndTheReadingCommandsRun) {
    std::unique_ptr<Running> first = StartPlaying();
    // Shown with the game running: a save show of the save being played.
    WriteSaveDocument();
    const std::string saveBefore =
        RunProgram(Game({"save", "show"}), PlayerEnvironment(folder.path)).output;
    const struct {
        std::vector<std::string> arguments;
        bool refused;
    } cases[] = {
        // The window's copy says it before it opens a window (there is no display here).
        {{}, true},
        {{"--headless", "--frames", "1"}, true},
        {{"save", "import", document.string()}, true},
        {{"save", "show"}, false},
        {{"stats"}, false},
        {{"odds"}, false},
    };
    for (const auto& c : cases) {
        ProgramRun run = Run(c.arguments);
        const std::string shown = c.arguments.empty() ? "(play)" : c.arguments.front();
        EXPECT_EQ(run.status, c.refused ? 1 : 0) << shown << ": " << run.output;
        EXPECT_EQ(run.output.find(refusal) != std::string::npos, c.refused)
            << shown << ": " << run.output;
    }
    EXPECT_TRUE(first->StillRunning());
    EXPECT_EQ(Run({"save", "show"}).output, saveBefore) << "a refused copy wrote the save";
}

TEST_F(OneCopy, AKilledCopysFolderIsFreeAtOnce) {
    std::unique_ptr<Running> first = StartPlaying();
    first->Kill();
    WriteSaveDocument();
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--headless", "--frames", "1"},
          std::vector<std::string>{"save", "import", document.string()}}) {
        ProgramRun run = Run(arguments);
        EXPECT_EQ(run.status, 0) << arguments.front() << ": " << run.output;
        EXPECT_EQ(run.output.find(refusal), std::string::npos) << run.output;
    }
}

// A folder where no lock can be taken (here the lock file's place is taken by a folder) keeps no
// player out: the game says so and plays.
TEST_F(OneCopy, AFolderThatCannotBeLockedIsPlayedWithoutTheLock) {
    std::filesystem::create_directories(data / "data.lock");
    ProgramRun run = Run({"--headless", "--frames", "1"});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("going on without the lock"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(data / "save.dat"));
}

TEST_F(OneCopy, CopiesOnDifferentFoldersPlayTogether) {
    std::unique_ptr<Running> first = StartPlaying();
    ProgramRun other = RunProgram({CASEROLL_EXECUTABLE, "--data-dir",
                                   (folder.path / "other").string(), "--headless", "--frames", "1"},
                                  PlayerEnvironment(folder.path));
    EXPECT_EQ(other.status, 0) << other.output;
}

} // namespace
