#pragma once

#include "engine/core/Log.h"
#include "engine/core/WeakRef.h"
#include "engine/tasks/Task.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

class SceneObject;

// Runs the frame-stepped tasks of a scene. A started task runs its first step at once; after
// that each task is resumed at most once per frame, in start order, when what it waits for holds.
class TaskScheduler {
public:
    // A failing task is logged to `log`.
    explicit TaskScheduler(Log log) : log(std::move(log)) {}

    void Start(SceneObject& owner, Task task, std::uint64_t currentFrame);
    // Stops every task of the object; a task that stops itself ends at its next suspension.
    void StopAll(const SceneObject& owner);
    std::size_t RunningCount(const SceneObject& owner) const;
    std::size_t RunningCount() const;

    // One frame's step: `deltaTime` is the frame's game-time step.
    void Step(std::uint64_t frame, float deltaTime);

    // Game time until the first task's wait may end: 0 when one waits for the next frame, the
    // time left of the shortest wait for seconds, infinity when every task waits for a
    // condition or a request (which only a frame can test) or none runs.
    double DueIn() const;

private:
    struct Running {
        WeakRef<SceneObject> owner;
        Task task;
        double waited = 0;
        std::uint64_t suspendedInFrame = 0;
        bool stopped = false;
    };

    void Resume(Running& running, std::uint64_t frame);
    bool ReadyToResume(Running& running, std::uint64_t frame, float deltaTime);
    void Sweep();

    Log log;
    std::vector<std::unique_ptr<Running>> tasks;
    // Entries of ended tasks, reused by the next ones.
    std::vector<std::unique_ptr<Running>> spare;
    int depth = 0;
};

} // namespace Engine
