/*
 * Recycles coroutine frames through a per-thread cache of free lists, one per frame size: Release
 * fills a list, Allocate takes the latest frame from it, and plain operator new and delete handle
 * whatever the lists cannot.
 */
#include "engine/tasks/TaskFrames.h"

#include <array>
#include <new>

namespace Engine::TaskFrames {

namespace {

// Tasks come in few shapes: a handful of sizes, each with a few frames alive at once.
constexpr std::size_t sizesKept = 16;
constexpr std::size_t framesKeptPerSize = 8;

struct FreeFrames {
    std::size_t size = 0;
    std::size_t count = 0;
    std::array<void*, framesKeptPerSize> frames{};
};

struct Cache {
    std::array<FreeFrames, sizesKept> bySize{};
    ~Cache() {
        for (FreeFrames& kept : bySize) {
            for (std::size_t i = 0; i < kept.count; ++i) {
                ::operator delete(kept.frames[i]);
            }
        }
    }
};

Cache& Frames() {
    thread_local Cache cache;
    return cache;
}

} // namespace

void* Allocate(std::size_t size) {
    for (FreeFrames& kept : Frames().bySize) {
        if (kept.size == size && kept.count > 0) {
            return kept.frames[--kept.count];
        }
    }
    return ::operator new(size);
}

// The size must be the one given to Allocate, since it alone picks the list.
void Release(void* frame, std::size_t size) noexcept {
    FreeFrames* unused = nullptr;
    for (FreeFrames& kept : Frames().bySize) {
        if (kept.size == size) {
            if (kept.count < framesKeptPerSize) {
                kept.frames[kept.count++] = frame;
                return;
            }
            ::operator delete(frame);
            return;
        }
        // An emptied list may pass to another size, but only once the whole table has shown no
        // list for this size, so no size ever holds two.
        if (kept.count == 0 && unused == nullptr) {
            unused = &kept;
        }
    }
    if (unused != nullptr) {
        unused->size = size;
        unused->frames[unused->count++] = frame;
        return;
    }
    ::operator delete(frame);
}

} // namespace Engine::TaskFrames
