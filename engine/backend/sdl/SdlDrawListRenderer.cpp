#include "engine/backend/sdl/SdlDrawListRenderer.h"

#include "engine/core/Log.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Texture.h"

#include <SDL.h>
#include <cstddef>
#include <string>

namespace Engine::Sdl {

// The draw list's vertices are handed to SDL as they are.
static_assert(sizeof(UI::DrawVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(UI::DrawVertex, x) == offsetof(SDL_Vertex, position));
static_assert(offsetof(UI::DrawVertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(UI::DrawVertex, u) == offsetof(SDL_Vertex, tex_coord));

SdlDrawListRenderer::SdlDrawListRenderer(SDL_Renderer* renderer) : renderer(renderer) {}

SdlDrawListRenderer::~SdlDrawListRenderer() {
    for (auto& [id, uploaded] : textures) {
        SDL_DestroyTexture(uploaded.texture);
    }
}

SDL_Texture* SdlDrawListRenderer::Upload(const UI::Texture& texture) {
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
        }
    }
    if (uploaded.texture == nullptr) {
        uploaded.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, texture.Width(),
                                             texture.Height());
        if (uploaded.texture == nullptr) {
            Log::Write(std::string("Cannot make a texture for ") + texture.Name() + ": " +
                       SDL_GetError());
            textures.erase(texture.Id());
            return nullptr;
        }
        SDL_SetTextureBlendMode(uploaded.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(uploaded.texture, SDL_ScaleModeLinear);
    }
    SDL_UpdateTexture(uploaded.texture, nullptr, texture.Pixels().data(), texture.Width() * 4);
    uploaded.version = texture.Version();
    uploaded.alive = texture.Watch();
    return uploaded.texture;
}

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

void SdlDrawListRenderer::Draw(const UI::DrawList& list) {
    DropDeadTextures();
    const Color& background = list.background;
    auto channel = [](float value) {
        return static_cast<Uint8>(value <= 0 ? 0 : value >= 1 ? 255 : value * 255.0f + 0.5f);
    };
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, channel(background.r), channel(background.g),
                           channel(background.b), channel(background.a));
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const auto* vertices = reinterpret_cast<const SDL_Vertex*>(list.Vertices().data());
    const int vertexCount = static_cast<int>(list.Vertices().size());
    for (const UI::DrawCommand& command : list.Commands()) {
        if (command.indexCount == 0 || command.clip.width <= 0 || command.clip.height <= 0) {
            continue;
        }
        SDL_Texture* texture = command.texture != nullptr ? Upload(*command.texture) : nullptr;
        SDL_Rect clip{command.clip.x, command.clip.y, command.clip.width, command.clip.height};
        SDL_RenderSetClipRect(renderer, &clip);
        SDL_RenderGeometry(renderer, texture, vertices, vertexCount,
                           list.Indices().data() + command.firstIndex,
                           static_cast<int>(command.indexCount));
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

} // namespace Engine::Sdl
