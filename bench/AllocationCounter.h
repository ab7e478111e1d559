#pragma once

#include <cstddef>

// Heap bytes in use by this program, counted by its replaced operator new and delete, and the
// highest value since the last reset; for memory goals of benchmarks.
namespace AllocationCounter {
std::size_t InUse();
// How many allocations have been made since the program started.
std::size_t Allocations();
std::size_t Peak();
void ResetPeak();
} // namespace AllocationCounter
