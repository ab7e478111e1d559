/*
 * Replaces the plain global operator new and delete, so that blocks pass through Allocate and
 * Release, which share three running counters. ResetPeak starts a new measurement from the current
 * use.
 */
#include "bench/AllocationCounter.h"

#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {
std::size_t inUse = 0;
std::size_t peak = 0;
std::size_t allocations = 0;

void* Allocate(std::size_t size) {
    // malloc(0) may return null, which would look like a failure here.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    ++allocations;
    // The usable size can exceed the request; Release subtracts the same measure, so the count
    // balances.
    inUse += malloc_usable_size(block);
    if (inUse > peak) {
        peak = inUse;
    }
    return block;
}

void Release(void* block) {
    if (block != nullptr) {
        inUse -= malloc_usable_size(block);
        std::free(block);
    }
}
} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* block) noexcept {
    Release(block);
}
void operator delete[](void* block) noexcept {
    Release(block);
}
void operator delete(void* block, std::size_t) noexcept {
    Release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    Release(block);
}

namespace AllocationCounter {
std::size_t InUse() {
    return inUse;
}
std::size_t Allocations() {
    return allocations;
}
std::size_t Peak() {
    return peak;
}
void ResetPeak() {
    peak = inUse;
}
} // namespace AllocationCounter
