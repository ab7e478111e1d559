#include "engine/core/Log.h"

#include "engine/core/Failure.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <utility>

namespace {

using Engine::Log;
using Engine::MemoryLogSink;
using testing::ElementsAre;

TEST(Log, SinksReceivePlainLinesWhileTheyAreAttached) {
    Log log;
    MemoryLogSink outer(log);
    log.Write("first");
    {
        MemoryLogSink inner(log);
        log.Write("second line");
        EXPECT_THAT(inner.lines, ElementsAre("second line"));
        EXPECT_TRUE(inner.Contains("second line"));
        EXPECT_FALSE(inner.Contains("second"));
    }
    log.Write("third");
    EXPECT_THAT(outer.lines, ElementsAre("first", "second line", "third"));
}

// A platform is moved into its run while others keep the log it was made with: every copy, the
// one moved from included, writes to the same sinks, and another log's lines stay apart.
TEST(Log, CopiesShareTheSinksAndOtherLogsDoNot) {
    Log original;
    Log copy = original;
    MemoryLogSink sink(copy);
    Log other;
    MemoryLogSink otherSink(other);
    original.Write("from the original");
    Log moved = std::move(copy);
    moved.Write("from the moved copy");
    copy.Write("from the copy moved from");
    other.Write("from another log");
    EXPECT_THAT(sink.lines, ElementsAre("from the original", "from the moved copy",
                                        "from the copy moved from"));
    EXPECT_THAT(otherSink.lines, ElementsAre("from another log"));
}

TEST(Log, GuardedLogsTheDescriptionOfAFailure) {
    Log log;
    MemoryLogSink sink(log);
    EXPECT_TRUE(Engine::Guarded(log, [] {}));
    EXPECT_FALSE(Engine::Guarded(log, [] { throw std::out_of_range("index 4 is outside 0..2"); }));
    EXPECT_FALSE(Engine::Guarded(log, [] { throw 7; }));
    EXPECT_THAT(sink.lines, ElementsAre("index 4 is outside 0..2", "unknown failure"));
}

} // namespace
