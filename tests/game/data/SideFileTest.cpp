/*
 * Takes a SideFile through loads and writes that fail, and checks what is then on disk under each
 * name. The fixture ties one file to a temporary folder through PersistentData and gathers the log
 * in memory, while a FailingWrites makes one chosen step fail for as long as it is in scope. The
 * tests hold that unusable content is moved aside before anything takes its place, and that a data
 * folder counts only the writes that succeeded.
 */
#include "game/data/SideFile.h"

#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "tests/engine/files/FailingWrites.h"
#include "tests/game/TemporaryFolder.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

namespace Files = Engine::Files;

// A document is usable when it starts with "ok".
std::string Parse(std::string_view text) {
    // Throwing tells Load that the text is unusable, and the message ends up in the log line. An
    // empty text is refused too, as its first two characters are an empty string.
    if (text.substr(0, 2) != "ok") {
        throw std::runtime_error("not ok");
    }
    return std::string(text);
}

class SideFileTest : public testing::Test {
protected:
    SideFileTest() {
        data.SetFolder(folder.path);
        file.SetLog(lines);
        file.SetPath(data, "notes.json");
    }
    std::filesystem::path Path(const char* suffix = "") const {
        return folder.path / (std::string("notes.json") + suffix);
    }

    // The order matters: log refers to lines and must be built after it, and file, declared last,
    // is destroyed before the folder, the data and the log it was given.
    TemporaryFolder folder;
    Engine::PersistentData data;
    Engine::Log lines;
    Engine::MemoryLogSink log{lines};
    SideFile file{"notes"};
};

TEST_F(SideFileTest, AnUnusableFileGoesToTheFirstFreeNameAndNothingSetAsideIsReplaced) {
    Files::WriteAtomically(Path(".bad"), "first");
    Files::WriteAtomically(Path(".bad-2"), "second");
    Files::WriteAtomically(Path(), "broken");
    EXPECT_EQ(file.Load(Parse), std::nullopt);
    EXPECT_EQ(Files::ReadAll(Path(".bad")), "first");
    EXPECT_EQ(Files::ReadAll(Path(".bad-2")), "second");
    EXPECT_EQ(Files::ReadAll(Path(".bad-3")), "broken");
    EXPECT_FALSE(Files::Exists(Path()));
    EXPECT_TRUE(log.Contains("The notes cannot be used (not ok); kept as \"" +
                             Path(".bad-3").string() + "\", starting afresh."))
        << testing::PrintToString(log.lines);
}

TEST_F(SideFileTest, AnUnusableFileThatCannotBeMovedIsNeverWrittenOver) {
    Files::WriteAtomically(Path(), "broken");
    {
        // Load and Write each try the move and fail, hence the count of two. Write then gives up
        // its own text rather than replace the broken file.
        FailingWrites stuck("notes.json", Files::WriteStep::MoveAside, EACCES);
        EXPECT_EQ(file.Load(Parse), std::nullopt);
        file.Write("ok 1");
        EXPECT_EQ(stuck.failed, 2);
    }
    EXPECT_EQ(Files::ReadAll(Path()), "broken") << "the first write leaves it whole";
    EXPECT_FALSE(Files::Exists(Path(".bad")));
    // Once it can move, the next write sets it aside first.
    file.Write("ok 2");
    EXPECT_EQ(Files::ReadAll(Path(".bad")), "broken");
    EXPECT_EQ(Files::ReadAll(Path()), "ok 2");
}

TEST_F(SideFileTest, AFailedWriteIsLoggedAndTheNextOneWrites) {
    {
        // The failure comes at the replacing step, so nothing may appear under the real name.
        FailingWrites full("notes.json", Files::WriteStep::Replace, ENOSPC);
        file.Write("ok 1");
        EXPECT_EQ(full.failed, 1);
        EXPECT_EQ(data.SideWrites(), 0u) << "a failed write is no write";
    }
    EXPECT_FALSE(Files::Exists(Path()));
    EXPECT_FALSE(log.lines.empty());
    file.Write("ok 2");
    EXPECT_EQ(file.Load(Parse), "ok 2");
}

TEST(SideFileWithoutFolder, KeepsNothingOnDiskAndSaysSo) {
    Engine::Log lines;
    Engine::MemoryLogSink log{lines};
    SideFile file{"notes"};
    file.SetLog(lines);
    EXPECT_EQ(file.Load(Parse), std::nullopt);
    file.Write("ok");
    EXPECT_TRUE(log.Contains("Could not keep the notes: there is no data folder to keep them in."))
        << testing::PrintToString(log.lines);
}

// Each data folder counts the writes of its own side files: two games side by side in one
// process do not see each other's.
TEST_F(SideFileTest, WritesAreCountedByTheirDataFolder) {
    TemporaryFolder otherFolder;
    Engine::PersistentData other;
    other.SetFolder(otherFolder.path);
    SideFile elsewhere{"notes"};
    elsewhere.SetPath(other, "notes.json");
    // The copy is taken before the writes and still sees both, so copies of one PersistentData
    // share a single count.
    const Engine::PersistentData copy = data; // as a platform moved into its runner
    file.Write("ok 1");
    file.Write("ok 2");
    elsewhere.Write("ok 3");
    EXPECT_EQ(data.SideWrites(), 2u);
    EXPECT_EQ(copy.SideWrites(), 2u);
    EXPECT_EQ(other.SideWrites(), 1u);
}

} // namespace
