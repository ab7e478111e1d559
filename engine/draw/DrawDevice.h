#pragma once

namespace Engine::Draw {

class DrawList;

// Where a frame's draw list ends up: a window, or an offscreen surface.
class DrawDevice {
public:
    virtual ~DrawDevice() = default;
    // Output size in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void Draw(const DrawList& list) = 0;
};

} // namespace Engine::Draw
