#pragma once

namespace Engine::Draw {

class DrawList;
class Texture;

// Where a frame's draw list ends up: a window, or an offscreen surface.
class DrawDevice {
public:
    virtual ~DrawDevice() = default;
    // Output size in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void Draw(const DrawList& list) = 0;
    // Readies a texture that a later frame is likely to draw (uploads it), so that frame does not
    // have to; nothing where there is nothing to ready.
    virtual void Prepare(const Texture&) {}
};

} // namespace Engine::Draw
