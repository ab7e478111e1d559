#include "engine/core/Log.h"

#include "engine/core/Failure.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using Engine::Log;
using Engine::MemoryLogSink;
using testing::ElementsAre;

TEST(Log, SinksReceivePlainLinesWhileTheyExist) {
    MemoryLogSink outer;
    Log::Write("first");
    {
        MemoryLogSink inner;
        Log::Write("second line");
        EXPECT_THAT(inner.lines, ElementsAre("second line"));
        EXPECT_TRUE(inner.Contains("second line"));
        EXPECT_FALSE(inner.Contains("second"));
    }
    Log::Write("third");
    EXPECT_THAT(outer.lines, ElementsAre("first", "second line", "third"));
}

TEST(Log, GuardedLogsTheDescriptionOfAFailure) {
    MemoryLogSink log;
    EXPECT_TRUE(Engine::Guarded([] {}));
    EXPECT_FALSE(Engine::Guarded([] { throw std::out_of_range("index 4 is outside 0..2"); }));
    EXPECT_FALSE(Engine::Guarded([] { throw 7; }));
    EXPECT_THAT(log.lines, ElementsAre("index 4 is outside 0..2", "unknown failure"));
}

} // namespace
