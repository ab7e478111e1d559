#include "engine/files/Files.h"

#include "engine/files/FileError.h"
#include "tests/engine/files/FailingWrites.h"
#include "tests/game/TemporaryFolder.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Files = Engine::Files;

namespace {

// The browser build copies the data folder to the browser's storage when told of a change: it
// must hear of every change that happened, once, and of none that failed.
class FileChangesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Files::SetChangeListener(
            [this](const std::filesystem::path& file) { changed.push_back(file); });
    }
    // The listener holds a pointer to this fixture, so it has to be removed before the fixture
    // goes away.
    void TearDown() override { Files::SetChangeListener({}); }

    TemporaryFolder folder;
    std::vector<std::filesystem::path> changed;
};

TEST_F(FileChangesTest, EveryChangeIsToldOnceAfterItHappened) {
    const auto save = folder.path / "save.dat";
    const auto aside = folder.path / "save.dat.bad";
    // What the listener sees when told: the file, and whether the two files exist by then.
    struct Seen {
        std::filesystem::path file;
        bool saveThere;
        bool asideThere;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    // Takes the place of the listener from SetUp. It looks at the disk during the call, which
    // shows that the change is complete by the time it is told.
    Files::SetChangeListener([&](const std::filesystem::path& file) {
        seen.push_back({file, Files::Exists(save), Files::Exists(aside)});
    });
    Files::WriteAtomically(save, "first");
    Files::WriteAtomically(save, "second");
    EXPECT_EQ(Files::MoveAside(save, aside), aside);
    Files::Delete(aside);
    // A write is told under its final name, not that of the temporary file. A move is a single
    // change, told under the old name.
    const std::vector<Seen> expected = {
        {save, true, false}, {save, true, false}, {save, false, true}, {aside, false, false}};
    EXPECT_EQ(seen, expected);
}

TEST_F(FileChangesTest, NothingToldWhereNothingChanged) {
    // Moving or deleting a file that is not there changes nothing.
    Files::MoveAside(folder.path / "save.dat", folder.path / "save.dat.bad");
    Files::Delete(folder.path / "save.dat");
    EXPECT_TRUE(changed.empty());
}

TEST_F(FileChangesTest, FailedChangesAreNotTold) {
    // The folder "missing" does not exist and the write does not make it, so there is no place for
    // the file.
    const auto nowhere = folder.path / "missing" / "save.dat";
    EXPECT_THROW(Files::WriteAtomically(nowhere, "bytes"), Engine::FileError);
    EXPECT_TRUE(changed.empty());
}

TEST_F(FileChangesTest, AnEmptyListenerHearsNothing) {
    // An empty function means that nobody listens; the write must still go through.
    Files::SetChangeListener({});
    Files::WriteAtomically(folder.path / "save.dat", "bytes");
    EXPECT_TRUE(changed.empty());
}

// Every byte of a file comes back, whatever its size against the read's first guess (the size
// the file reports) and its buffer; what cannot be read names the file.
TEST(ReadAll, ReadsEveryByteOfFilesOfEverySize) {
    TemporaryFolder folder;
    for (std::size_t size : {0u, 1u, 4095u, 4096u, 4097u, 65536u, 1048579u}) {
        SCOPED_TRACE(size);
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i) {
            bytes[i] = static_cast<char>((i * 7919) % 251);
        }
        const auto file = folder.path / ("file-" + std::to_string(size));
        Files::WriteAtomically(file, bytes);
        EXPECT_EQ(Files::ReadAll(file), bytes);
    }
    for (const auto& unreadable : {folder.path / "missing", folder.path}) {
        try {
            Files::ReadAll(unreadable);
            ADD_FAILURE() << unreadable << " was read";
        } catch (const Engine::FileError& error) {
            EXPECT_NE(std::string(error.what()).find(unreadable.string()), std::string::npos);
        }
    }
}

// A file that reports no size (the system's own, as /proc's) is read to its end all the same.
TEST(ReadAll, ReadsAFileLongerThanItsReportedSize) {
    const std::filesystem::path mappings = "/proc/self/smaps";
    if (!std::filesystem::exists(mappings)) {
        GTEST_SKIP() << "no " << mappings << " here";
    }
    const std::string read = Files::ReadAll(mappings);
    EXPECT_GT(read.size(), 4096u);
    EXPECT_EQ(read.back(), '\n');
}

TEST(MoveAside, KeepsEveryFileSetAsideUnderItsOwnName) {
    TemporaryFolder folder;
    const auto save = folder.path / "save.dat";
    const auto aside = folder.path / "save.dat.bad";
    for (const char* bytes : {"first", "second", "third"}) {
        // Each round makes the file anew, so three files in turn ask for the same aside name. The
        // first gets it, the later ones get -2 and -3, and none is overwritten.
        Files::WriteAtomically(save, bytes);
        Files::MoveAside(save, aside);
    }
    EXPECT_FALSE(Files::Exists(save));
    EXPECT_EQ(Files::ReadAll(aside), "first");
    EXPECT_EQ(Files::ReadAll(folder.path / "save.dat.bad-2"), "second");
    EXPECT_EQ(Files::ReadAll(folder.path / "save.dat.bad-3"), "third");
    // With nothing left to move, the result is an empty path and not an error.
    EXPECT_EQ(Files::MoveAside(save, aside), std::filesystem::path());
}

// A write that fails at any step names the file and the reason, and leaves the old file whole
// and no temporary file behind.
TEST(WriteFailure, EveryStepThatFailsLeavesTheOldFileWhole) {
    using Files::WriteStep;
    struct Case {
        WriteStep step;
        // Both the file on which the step is made to fail and the one the message must name: the
        // temporary file up to the flush, the target for the replacement.
        const char* failedFile;
        int error;
        const char* message;
    };
    const Case cases[] = {
        {WriteStep::Create, "save.dat.tmp", EISDIR, "Could not create"},
        {WriteStep::Write, "save.dat.tmp", ENOSPC, "Could not write"},
        {WriteStep::Flush, "save.dat.tmp", EIO, "Could not flush"},
        {WriteStep::Replace, "save.dat", EIO, "Could not replace"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TemporaryFolder folder;
        const auto save = folder.path / "save.dat";
        Files::WriteAtomically(save, "old");
        // Set up after the old file was written, so that write succeeds. Declared after the
        // folder, it is also destroyed first, and the failure is gone before the folder is.
        FailingWrites failing(c.failedFile, c.step, c.error);
        try {
            Files::WriteAtomically(save, "new");
            ADD_FAILURE() << "the write succeeded";
        } catch (const Engine::FileError& error) {
            const std::string message = error.what();
            // Position 0 means that the message begins with this text.
            EXPECT_EQ(message.find(c.message), 0u) << message;
            EXPECT_NE(message.find((folder.path / c.failedFile).string()), std::string::npos);
            EXPECT_NE(message.find(std::strerror(c.error)), std::string::npos) << message;
        }
        // The step was reached once and not tried again.
        EXPECT_EQ(failing.failed, 1);
        EXPECT_EQ(Files::ReadAll(save), "old");
        EXPECT_FALSE(std::filesystem::exists(folder.path / "save.dat.tmp"));
    }
}

TEST(WriteFailure, AFailedMoveAsideLeavesTheFileWhereItWas) {
    TemporaryFolder folder;
    const auto save = folder.path / "save.dat";
    Files::WriteAtomically(save, "kept");
    // The failure goes by the name of the file being moved, not by the name it would get.
    FailingWrites failing("save.dat", Files::WriteStep::MoveAside, EIO);
    EXPECT_THROW(Files::MoveAside(save, folder.path / "save.dat.bad"), Engine::FileError);
    EXPECT_EQ(Files::ReadAll(save), "kept");
    EXPECT_FALSE(Files::Exists(folder.path / "save.dat.bad"));
}

} // namespace
