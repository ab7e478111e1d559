/*
 * Checks that released task frames are handed out again, but only for the size they were released
 * with, and that hundreds can be in use together.
 */
#include "engine/tasks/TaskFrames.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

namespace TaskFrames = Engine::TaskFrames;

TEST(TaskFrames, AFreedFrameServesTheNextTaskOfItsSizeOnly) {
    void* first = TaskFrames::Allocate(200);
    TaskFrames::Release(first, 200);
    // A size 8 bytes larger must not take the released block, which the next request for 200 then
    // gets.
    void* other = TaskFrames::Allocate(208);
    EXPECT_NE(other, first);
    void* again = TaskFrames::Allocate(200);
    EXPECT_EQ(again, first);
    TaskFrames::Release(again, 200);
    TaskFrames::Release(other, 208);
}

TEST(TaskFrames, ManyFramesAtOnceAreAllUsableAndFreed) {
    // More frames than are kept, of many sizes: the sanitizers report any frame lost or reused
    // while still in use.
    std::vector<std::pair<void*, std::size_t>> frames;
    for (int round = 0; round < 3; ++round) {
        // Sizes 64 to 376 in steps of 8, 12 frames of each: 480 in use at once per round.
        for (std::size_t size = 64; size < 64 + 40 * 8; size += 8) {
            for (int i = 0; i < 12; ++i) {
                void* frame = TaskFrames::Allocate(size);
                std::fill_n(static_cast<unsigned char*>(frame), size, 0xAB);
                frames.emplace_back(frame, size);
            }
        }
        for (const auto& [frame, size] : frames) {
            TaskFrames::Release(frame, size);
        }
        frames.clear();
    }
}
