#pragma once

#include "engine/core/Log.h"
#include "engine/draw/DrawBatches.h"
#include "engine/tasks/Steps.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine::Draw {
class Texture;
}

namespace Engine::Sdl {

// Draws a draw list on an SDL renderer with SDL_RenderGeometry, keeping one SDL texture per
// engine texture and uploading it again when its version moves on. A GPU renderer draws the
// list in batches (Draw::DrawBatches), the software one command by command.
class SdlDrawListRenderer {
public:
    // Failures are written to `log`.
    SdlDrawListRenderer(SDL_Renderer* renderer, Log log);
    ~SdlDrawListRenderer();
    SdlDrawListRenderer(const SdlDrawListRenderer&) = delete;
    SdlDrawListRenderer& operator=(const SdlDrawListRenderer&) = delete;

    // Clears to the list's background and draws every command; does not present. The
    // renderer's blend mode, draw colour and clip are as they were before. The first draw call
    // SDL refuses is logged; later ones are not, so a broken renderer cannot flood the log.
    void Draw(const Draw::DrawList& list);
    // Uploads the texture now unless its copy is up to date.
    void Prepare(const Draw::Texture& texture) { Upload(texture); }
    // Has the renderer make what its first draw would otherwise make: its shader programs for
    // triangles without and with a texture, which a browser's WebGL takes a while over, a step
    // each. It draws triangles that cover no pixel and presents nothing. The renderer must
    // outlive the steps.
    Steps Prepare();

private:
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        std::weak_ptr<void> alive;
    };
    SDL_Texture* Upload(const Draw::Texture& texture);
    void DropDeadTextures();
    // Draws one command's triangles; on the software renderer, textured rectangles of one
    // colour go through SDL_RenderCopyF, whose sampling is exact where the software triangle
    // filler maps a span of n pixels onto n - 1 texels (text would lose a column per glyph).
    void DrawCommand(const Draw::DrawList& list, const Draw::DrawCommand& command,
                     SDL_Texture* texture);

    // Logs SDL's error once, for the first failed call.
    void Check(int result);

    SDL_Renderer* renderer;
    Log log;
    bool software = false;
    bool failureReported = false;
    std::unordered_map<std::uint64_t, Uploaded> textures;
    std::vector<int> pending;
    Draw::DrawBatches batches;
};

} // namespace Engine::Sdl
