#include "engine/tasks/TaskFrames.h"

#include <algorithm>
#include <gtest/gtest.h>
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
    // More frames than are kept, of many sizes, each filled with a tag of its own: a frame handed
    // out twice while in use, or overlapping another, shows as a tag overwritten (and the
    // sanitizers report any frame lost).
    struct Held {
        unsigned char* frame;
        std::size_t size;
        unsigned char tag;
    };
    std::vector<Held> frames;
    for (int round = 0; round < 3; ++round) {
        unsigned char tag = 0;
        for (std::size_t size = 64; size < 64 + 40 * 8; size += 8) {
            for (int i = 0; i < 12; ++i) {
                auto* frame = static_cast<unsigned char*>(TaskFrames::Allocate(size));
                ++tag;
                std::fill_n(frame, size, tag);
                frames.push_back({frame, size, tag});
            }
        }
        for (const Held& held : frames) {
            const bool whole = std::all_of(held.frame, held.frame + held.size,
                                           [&](unsigned char byte) { return byte == held.tag; });
            EXPECT_TRUE(whole) << "round " << round << ": the frame of " << held.size
                               << " bytes tagged " << int(held.tag) << " was written by another";
        }
        for (const Held& held : frames) {
            TaskFrames::Release(held.frame, held.size);
        }
        frames.clear();
    }
}
