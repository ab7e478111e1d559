#include "engine/files/FolderLock.h"

#include "engine/files/FileError.h"
#include "tests/game/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <optional>
#include <utility>

namespace {

using Engine::FolderLock;

// The lock is held per open file, so a second taker in the same process is kept out as another
// process would be.
TEST(FolderLock, OneHolderAtATimeAndFreeOnceLetGo) {
    TemporaryFolder folder;
    std::optional<FolderLock> first = FolderLock::TryTake(folder.path);
    ASSERT_TRUE(first.has_value());
    EXPECT_FALSE(FolderLock::TryTake(folder.path).has_value());

    // A moved lock is still held, by its new owner alone.
    std::optional<FolderLock> moved = std::move(first);
    first.reset();
    EXPECT_FALSE(FolderLock::TryTake(folder.path).has_value());

    moved.reset();
    EXPECT_TRUE(FolderLock::TryTake(folder.path).has_value());
}

TEST(FolderLock, FoldersAreLockedEachOnItsOwn) {
    TemporaryFolder one;
    TemporaryFolder other;
    std::optional<FolderLock> held = FolderLock::TryTake(one.path);
    ASSERT_TRUE(held.has_value());
    EXPECT_TRUE(FolderLock::TryTake(other.path).has_value());
}

TEST(FolderLock, AFolderThatIsNotThereIsAnErrorNamingTheLockFile) {
    TemporaryFolder folder;
    try {
        FolderLock::TryTake(folder.path / "missing");
        FAIL() << "a lock was taken in a folder that does not exist";
    } catch (const Engine::FileError& error) {
        EXPECT_NE(std::string(error.what()).find(FolderLock::lockFileName), std::string::npos)
            << error.what();
    }
}

} // namespace
