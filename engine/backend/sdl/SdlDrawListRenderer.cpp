/*
 * Turns a draw list into SDL render calls on a renderer it is given but does not own. Draw first
 * discards textures whose engine texture is gone and clears, then takes one of two paths chosen in
 * the constructor: on a GPU the list is regrouped into batches, one geometry call each; in
 * software each command is searched for plain rectangles, which become texture copies. Both paths
 * get their SDL textures through Upload, which caches them by id and version, and pass the results
 * of their draw calls to Check. The renderer has to outlive this object, since the destructor
 * still frees textures made on it.
 */
#include "engine/backend/sdl/SdlDrawListRenderer.h"

#include "engine/draw/DrawList.h"
#include "engine/draw/Texture.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

namespace Engine::Sdl {

// The draw list's vertices are handed to SDL as they are.
static_assert(sizeof(Draw::DrawVertex) == sizeof(SDL_Vertex));
// Draw reinterprets the vertex array without copying it, so equal size is not enough: position,
// colour and texture coordinate must also sit at the same offsets. Moving one of them stops the
// build here instead of garbling the picture.
static_assert(offsetof(Draw::DrawVertex, x) == offsetof(SDL_Vertex, position));
static_assert(offsetof(Draw::DrawVertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Draw::DrawVertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {
// Two triangles (a, b, c) and (a, c, d) that make an upright rectangle of one colour whose
// texture coordinates follow its axes without flipping.
struct Quad {
    SDL_FRect destination;
    float u0, v0, u1, v1;
    Draw::Color32 color;
};

// Fills `quad` only when the six indices form such a rectangle. The shape is recognised by its
// index pattern: 0,1,2,0,2,3 passes, 0,1,2,2,3,0 does not. A miss only loses the exact copy,
// because DrawCommand then draws the triangles as geometry. Floats are compared exactly, so
// corners on one edge must carry the very same value.
bool AsQuad(const Draw::DrawList& list, const std::int32_t* six, Quad& quad) {
    if (six[3] != six[0] || six[4] != six[2]) {
        return false;
    }
    const auto& all = list.Vertices();
    const Draw::DrawVertex* corner[4] = {
        &all[static_cast<std::size_t>(six[0])], &all[static_cast<std::size_t>(six[1])],
        &all[static_cast<std::size_t>(six[2])], &all[static_cast<std::size_t>(six[5])]};
    float left = corner[0]->x;
    float right = corner[0]->x;
    float top = corner[0]->y;
    float bottom = corner[0]->y;
    for (const Draw::DrawVertex* vertex : corner) {
        if (!(vertex->color == corner[0]->color)) {
            return false;
        }
        left = std::min(left, vertex->x);
        right = std::max(right, vertex->x);
        top = std::min(top, vertex->y);
        bottom = std::max(bottom, vertex->y);
    }
    // Without width or height the edges could not be told apart below, so such shapes are left to
    // the geometry path.
    if (!(right > left && bottom > top)) {
        return false;
    }
    float u0 = 0;
    float u1 = 0;
    float v0 = 0;
    float v1 = 0;
    // Each corner has to lie on one vertical and one horizontal edge, which rules out rotated and
    // slanted shapes. The last corner seen on an edge sets that edge's texture coordinate.
    for (const Draw::DrawVertex* vertex : corner) {
        bool atLeft = vertex->x == left;
        bool atTop = vertex->y == top;
        if (!atLeft && vertex->x != right) {
            return false;
        }
        if (!atTop && vertex->y != bottom) {
            return false;
        }
        (atLeft ? u0 : u1) = vertex->u;
        (atTop ? v0 : v1) = vertex->v;
    }
    // Every corner must agree with the others on its edge's coordinate.
    for (const Draw::DrawVertex* vertex : corner) {
        if (vertex->u != (vertex->x == left ? u0 : u1) ||
            vertex->v != (vertex->y == top ? v0 : v1)) {
            return false;
        }
    }
    // Mirrored or empty texture areas are refused: Copy takes its source size as u1 - u0 and v1 -
    // v0 in texels, which must not be negative.
    if (!(u1 > u0 && v1 > v0)) {
        return false;
    }
    quad = Quad{{left, top, right - left, bottom - top}, u0, v0, u1, v1, corner[0]->color};
    return true;
}

// Rounds the edges to whole texels and takes the size as their difference, so areas that share a
// coordinate share a texel edge. In a texture 256 wide, u from 0.25 to 0.5 gives x = 64 and w =
// 128 - 64 = 64.
int Copy(SDL_Renderer* renderer, SDL_Texture* texture, const Quad& quad) {
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    auto texel = [](float coordinate, int size) {
        return static_cast<int>(std::lround(coordinate * static_cast<float>(size)));
    };
    SDL_Rect source{texel(quad.u0, width), texel(quad.v0, height), 0, 0};
    source.w = texel(quad.u1, width) - source.x;
    source.h = texel(quad.v1, height) - source.y;
    // SDL_RenderCopyF takes no colour, so the tint goes through the texture's modulation. It is
    // set back to white and opaque afterwards because the texture stays in the cache for later
    // draws.
    SDL_SetTextureColorMod(texture, quad.color.r, quad.color.g, quad.color.b);
    SDL_SetTextureAlphaMod(texture, quad.color.a);
    int result = SDL_RenderCopyF(renderer, texture, &source, &quad.destination);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return result;
}

// Puts back the renderer's blend mode, draw colour and clip when a draw ends, so that whoever
// draws after the list finds the renderer as they left it.
class RendererStateScope {
public:
    explicit RendererStateScope(SDL_Renderer* renderer) : renderer(renderer) {
        SDL_GetRenderDrawBlendMode(renderer, &blend);
        SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
        // The rectangle alone cannot tell "no clipping" from an empty clip, so the flag is kept as
        // well; it decides whether the destructor passes null, which turns clipping off.
        clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
        SDL_RenderGetClipRect(renderer, &clip);
    }
    ~RendererStateScope() {
        SDL_SetRenderDrawBlendMode(renderer, blend);
        SDL_SetRenderDrawColor(renderer, r, g, b, a);
        SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
    }
    RendererStateScope(const RendererStateScope&) = delete;
    RendererStateScope& operator=(const RendererStateScope&) = delete;

private:
    SDL_Renderer* renderer;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint8 r = 0, g = 0, b = 0, a = 0;
    bool clipped = false;
    SDL_Rect clip{};
};
} // namespace

Steps SdlDrawListRenderer::Prepare() {
    // Drawn into a pixel of its own: a draw on the window's picture would have a browser
    // composite its canvas again, and the next step wait behind that.
    const std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)> target(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 1, 1),
        SDL_DestroyTexture);
    // Draws one triangle with all three corners at the origin. The target is switched back before
    // the state scope ends, because changing the target also changes the clip in force and the
    // saved one belongs to the earlier target. If the one-pixel target could not be made, the draw
    // goes to the current target.
    auto drawWith = [&](SDL_Texture* texture) {
        RendererStateScope keep(renderer);
        SDL_Texture* shown = SDL_GetRenderTarget(renderer);
        if (target != nullptr) {
            SDL_SetRenderTarget(renderer, target.get());
        }
        const SDL_Vertex point[3] = {};
        SDL_RenderGeometry(renderer, texture, point, 3, nullptr, 0);
        // SDL may queue draw calls; the flush makes the work happen within this step.
        SDL_RenderFlush(renderer);
        if (target != nullptr) {
            SDL_SetRenderTarget(renderer, shown);
        }
    };
    drawWith(nullptr);
    co_await Steps::Pause();
    if (SDL_Texture* texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1)) {
        drawWith(texture);
        SDL_DestroyTexture(texture);
    }
}

SdlDrawListRenderer::SdlDrawListRenderer(SDL_Renderer* renderer, Log log)
    : renderer(renderer), log(std::move(log)) {
    SDL_RendererInfo info;
    // When SDL gives no information, `software` stays false and lists take the batched path.
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
}

SdlDrawListRenderer::~SdlDrawListRenderer() {
    for (auto& [id, uploaded] : textures) {
        SDL_DestroyTexture(uploaded.texture);
    }
}

// Does the least work that brings the SDL copy up to date: nothing when the version matches, the
// changed rows when the size is the same and the texture can name them, otherwise all pixels, in a
// new SDL texture if the size changed. Returns nullptr when SDL cannot create one, and Draw then
// draws those triangles untextured. The cache keeps ownership of the result.
SDL_Texture* SdlDrawListRenderer::Upload(const Draw::Texture& texture) {
    Uploaded& uploaded = textures[texture.Id()];
    if (uploaded.texture != nullptr && uploaded.version == texture.Version()) {
        return uploaded.texture;
    }
    int width = 0;
    int height = 0;
    if (uploaded.texture != nullptr) {
        SDL_QueryTexture(uploaded.texture, nullptr, nullptr, &width, &height);
        if (width != texture.Width() || height != texture.Height()) {
            SDL_DestroyTexture(uploaded.texture);
            uploaded.texture = nullptr;
        } else if (auto rows = texture.RowsChangedSince(uploaded.version)) {
            // Only the rows that changed (a glyph atlas's new glyphs), not the whole texture.
            const SDL_Rect band{0, rows->first, width, rows->second - rows->first};
            // The row range is half open: rows 10 to 14 give a band 4 high, read from byte 10 *
            // width * 4. An empty range uploads nothing but still records the new version.
            if (band.h > 0) {
                SDL_UpdateTexture(uploaded.texture, &band,
                                  texture.Pixels().data() + static_cast<std::size_t>(rows->first) *
                                                                static_cast<std::size_t>(width) * 4,
                                  width * 4);
            }
            uploaded.version = texture.Version();
            return uploaded.texture;
        }
    }
    if (uploaded.texture == nullptr) {
        uploaded.texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                              texture.Width(), texture.Height());
        if (uploaded.texture == nullptr) {
            log.Write(std::string("Cannot make a texture for ") + texture.Name() + ": " +
                      SDL_GetError());
            // The lookup above already made an entry; erasing it lets the next use try again from
            // the start. `uploaded` refers to nothing after this.
            textures.erase(texture.Id());
            return nullptr;
        }
        SDL_SetTextureBlendMode(uploaded.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(uploaded.texture, SDL_ScaleModeLinear);
    }
    SDL_UpdateTexture(uploaded.texture, nullptr, texture.Pixels().data(), texture.Width() * 4);
    uploaded.version = texture.Version();
    // A weak pointer, so the cache notices the engine texture's end without keeping it alive.
    uploaded.alive = texture.Watch();
    return uploaded.texture;
}

// Runs at the start of each Draw. `erase` already returns the next entry, so only the other branch
// advances.
void SdlDrawListRenderer::DropDeadTextures() {
    for (auto entry = textures.begin(); entry != textures.end();) {
        if (entry->second.alive.expired()) {
            SDL_DestroyTexture(entry->second.texture);
            entry = textures.erase(entry);
        } else {
            ++entry;
        }
    }
}

void SdlDrawListRenderer::Draw(const Draw::DrawList& list) {
    DropDeadTextures();
    RendererStateScope restore(renderer);
    const Color& background = list.background;
    // Clamps to 0..1 and rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128.
    auto channel = [](float value) {
        return static_cast<Uint8>(value <= 0 ? 0 : value >= 1 ? 255 : value * 255.0f + 0.5f);
    };
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, channel(background.r), channel(background.g),
                           channel(background.b), channel(background.a));
    SDL_RenderClear(renderer);
    // This mode governs untextured geometry; textured geometry uses the mode Upload set on its
    // texture.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    if (software) {
        const auto* vertices = reinterpret_cast<const SDL_Vertex*>(list.Vertices().data());
        const int vertexCount = static_cast<int>(list.Vertices().size());
        for (const Draw::DrawCommand& command : list.Commands()) {
            if (command.indexCount == 0 || command.clip.width <= 0 || command.clip.height <= 0) {
                continue;
            }
            SDL_Texture* texture = command.texture != nullptr ? Upload(*command.texture) : nullptr;
            SDL_Rect clip{command.clip.x, command.clip.y, command.clip.width, command.clip.height};
            SDL_RenderSetClipRect(renderer, &clip);
            if (texture != nullptr) {
                DrawCommand(list, command, texture);
            } else {
                // The whole vertex array is passed because indices count from the start of the
                // list, not of the command.
                Check(SDL_RenderGeometry(renderer, nullptr, vertices, vertexCount,
                                         list.Indices().data() + command.firstIndex,
                                         static_cast<int>(command.indexCount)));
            }
        }
        return;
    }
    // A GPU draws the list in batches: every call and every switch of texture costs it more than
    // sorting the triangles that do not overlap.
    batches.Make(list);
    const auto* vertices = reinterpret_cast<const SDL_Vertex*>(list.Vertices().data());
    const int vertexCount = static_cast<int>(list.Vertices().size());
    for (const Draw::DrawBatch& batch : batches.Batches()) {
        SDL_Texture* texture = batch.texture != nullptr ? Upload(*batch.texture) : nullptr;
        SDL_Rect clip{batch.clip.x, batch.clip.y, batch.clip.width, batch.clip.height};
        SDL_RenderSetClipRect(renderer, &clip);
        // Here `firstIndex` counts into the batches' own index array, while the vertices are still
        // the list's.
        Check(SDL_RenderGeometry(renderer, texture, vertices, vertexCount,
                                 batches.Indices().data() + batch.firstIndex,
                                 static_cast<int>(batch.indexCount)));
    }
}

void SdlDrawListRenderer::Check(int result) {
    if (result != 0 && !failureReported) {
        failureReported = true;
        log.Write(std::string("Drawing failed (later failures are not reported): ") +
                  SDL_GetError());
    }
}

// Tests the indices in groups of six from the command's start. Rectangles are copied at once; the
// rest gathers in `pending` until the next rectangle or the end. With 9 indices, one group is
// tested and the last 3 go straight to `pending`. A lone triangle ahead of rectangles shifts the
// grouping, so they may be drawn as geometry instead.
void SdlDrawListRenderer::DrawCommand(const Draw::DrawList& list, const Draw::DrawCommand& command,
                                      SDL_Texture* texture) {
    const auto* vertices = reinterpret_cast<const SDL_Vertex*>(list.Vertices().data());
    const int vertexCount = static_cast<int>(list.Vertices().size());
    // `pending` is a member so that its memory is reused. It must be empty when a command ends, or
    // the next one would draw the leftovers with its own texture.
    auto flush = [&] {
        if (!pending.empty()) {
            Check(SDL_RenderGeometry(renderer, texture, vertices, vertexCount, pending.data(),
                                     static_cast<int>(pending.size())));
            pending.clear();
        }
    };
    const std::int32_t* indices = list.Indices().data() + command.firstIndex;
    std::uint32_t at = 0;
    for (; at + 6 <= command.indexCount; at += 6) {
        // Drawing order is kept: triangles waiting for the geometry call go first.
        Quad quad;
        if (AsQuad(list, indices + at, quad)) {
            flush();
            Check(Copy(renderer, texture, quad));
        } else {
            pending.insert(pending.end(), indices + at, indices + at + 6);
        }
    }
    pending.insert(pending.end(), indices + at, indices + command.indexCount);
    flush();
}

} // namespace Engine::Sdl
