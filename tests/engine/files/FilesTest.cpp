#include "engine/files/Files.h"

#include "engine/files/FileError.h"
#include "tests/game/TemporaryFolder.h"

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
    Files::SetChangeListener([&](const std::filesystem::path& file) {
        seen.push_back({file, Files::Exists(save), Files::Exists(aside)});
    });
    Files::WriteAtomically(save, "first");
    Files::WriteAtomically(save, "second");
    Files::MoveAside(save, aside);
    Files::Delete(aside);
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
    const auto nowhere = folder.path / "missing" / "save.dat";
    EXPECT_THROW(Files::WriteAtomically(nowhere, "bytes"), Engine::FileError);
    EXPECT_TRUE(changed.empty());
}

TEST_F(FileChangesTest, AnEmptyListenerHearsNothing) {
    Files::SetChangeListener({});
    Files::WriteAtomically(folder.path / "save.dat", "bytes");
    EXPECT_TRUE(changed.empty());
}

} // namespace
