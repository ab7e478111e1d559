#pragma once

#include <cstddef>

namespace Engine::TaskFrames {

// The memory of task coroutines. A finished task's frame is kept for the next task of the same
// size, so a task started every opening or every frame costs no allocation once warm. Main
// thread only, like the tasks themselves; a few frames of each size are kept, the rest freed.
void* Allocate(std::size_t size);
void Release(void* frame, std::size_t size) noexcept;

} // namespace Engine::TaskFrames
