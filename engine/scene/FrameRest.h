#pragma once

namespace Engine {

class Scene;

// How long a loop with a window may wait for input before it runs the scene's next frame.
//
// After a frame that drew a new picture, or that left work for the very next frame (a task that
// resumes every frame, an advertisement counting down), the answer is 0: the next frame follows
// at the display's refresh. Otherwise the scene is at rest: the screen keeps its last picture and
// the loop may sleep until input comes or the scene's next due work (WorkDueIn), and at most a
// little less than the clock's longest step (0.2 s): so game time keeps pace with real time, and
// a condition a task waits for is still tested five times a second.
double RestBeforeNextFrame(const Scene& scene);

} // namespace Engine
