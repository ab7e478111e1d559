/*
 * Start lists a task and runs its first step; each Step then walks the list in start order, asks
 * ReadyToResume whether the wait is over and calls Resume if so. Ending a task only sets its
 * stopped flag, and Sweep takes flagged entries out. The depth counter is above zero during a walk
 * or a task's step, so that a nested Start or StopAll does not shift the list under it.
 */
#include "engine/core/TaskScheduler.h"

#include "engine/core/Failure.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <limits>

namespace Engine {

namespace {
// Game time is summed from float steps; a wait of one second at 60 steps a second must end on
// the 60th step, not one later because of rounding. The rounding of each step adds up, so the
// tolerance grows with the wait.
constexpr double waitTolerance = 1e-6;
} // namespace

void TaskScheduler::Start(SceneObject& owner, Task task, std::uint64_t currentFrame) {
    if (!task.Valid()) {
        return;
    }
    std::unique_ptr<Running> entry;
    if (spare.empty()) {
        entry = std::make_unique<Running>();
    } else {
        entry = std::move(spare.back());
        spare.pop_back();
    }
    *entry = Running{WeakRef<SceneObject>(owner), std::move(task)};
    tasks.push_back(std::move(entry));
    // The entry has its own heap block, so the reference stays good when this first step starts
    // more tasks and the list grows.
    Resume(*tasks.back(), currentFrame);
    Sweep();
}

void TaskScheduler::StopAll(const SceneObject& owner) {
    for (auto& running : tasks) {
        if (running->owner.Get() == &owner) {
            running->stopped = true;
        }
    }
    Sweep();
}

std::size_t TaskScheduler::RunningCount(const SceneObject& owner) const {
    return std::count_if(tasks.begin(), tasks.end(), [&](const auto& running) {
        return !running->stopped && running->owner.Get() == &owner;
    });
}

std::size_t TaskScheduler::RunningCount() const {
    return std::count_if(tasks.begin(), tasks.end(),
                         [](const auto& running) { return !running->stopped && running->owner; });
}

void TaskScheduler::Step(std::uint64_t frame, float deltaTime) {
    ++depth;
    // Tasks started during the walk lie past this count and are left for the next Step.
    const std::size_t count = tasks.size();
    for (std::size_t i = 0; i < count; ++i) {
        Running& running = *tasks[i];
        if (running.stopped) {
            continue;
        }
        if (!running.owner) {
            running.stopped = true;
            continue;
        }
        bool ready = false;
        if (!Guarded(log, [&] { ready = ReadyToResume(running, frame, deltaTime); })) {
            running.stopped = true;
            continue;
        }
        if (ready) {
            Resume(running, frame);
        }
    }
    --depth;
    Sweep();
}

bool TaskScheduler::ReadyToResume(Running& running, std::uint64_t frame, float deltaTime) {
    // A task started in frame 7 has already run in it, so a Step for frame 7 passes it over.
    if (frame <= running.suspendedInFrame) {
        return false;
    }
    const TaskWait& wait = running.task.Promise().wait;
    switch (wait.kind) {
    case TaskWait::Kind::NextFrame:
        return true;
    case TaskWait::Kind::Seconds:
        running.waited += deltaTime;
        // A wait of 0.5 gets a tolerance of 0.000001, a wait of 100 gets 0.0001.
        return running.waited + waitTolerance * std::max(1.0, wait.seconds) >= wait.seconds;
    case TaskWait::Kind::Condition:
        return wait.condition();
    }
    return true;
}

double TaskScheduler::DueIn() const {
    double due = std::numeric_limits<double>::infinity();
    for (const auto& running : tasks) {
        if (running->stopped || !running->owner) {
            continue;
        }
        const TaskWait& wait = running->task.Promise().wait;
        if (wait.kind == TaskWait::Kind::NextFrame) {
            return 0;
        }
        if (wait.kind == TaskWait::Kind::Seconds) {
            // Waits of 2 and 5 with 1.5 and 1 already waited leave 0.5 and 4, so the result is
            // 0.5.
            due = std::min(due, std::max(0.0, wait.seconds - running->waited));
        }
    }
    return due;
}

void TaskScheduler::Resume(Running& running, std::uint64_t frame) {
    ++depth;
    running.task.Resume();
    --depth;
    // Each wait counts from its own suspension; without the reset, a second wait in a row would
    // end too early.
    running.waited = 0;
    running.suspendedInFrame = frame;
    if (auto failure = running.task.Promise().failure) {
        LogFailure(log, failure);
        running.stopped = true;
    }
    if (running.task.Done()) {
        running.stopped = true;
    }
}

void TaskScheduler::Sweep() {
    // A task that is running right now (it stopped itself) is freed once its step is over.
    if (depth != 0) {
        return;
    }
    constexpr std::size_t spareKept = 16;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        if (!tasks[i]->stopped) {
            // Closes the gaps and keeps the start order. With no gap yet, the entry is moved onto
            // itself, which leaves a unique_ptr unchanged.
            tasks[kept++] = std::move(tasks[i]);
        } else if (spare.size() < spareKept) {
            // Ending the task frees its frame now, not when the entry is reused.
            *tasks[i] = Running{};
            spare.push_back(std::move(tasks[i]));
        }
    }
    // Drops the emptied slots at the end, along with stopped entries still there that found no
    // room among the spares.
    tasks.resize(kept);
}

} // namespace Engine
