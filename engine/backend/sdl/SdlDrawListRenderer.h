#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine::UI {
class DrawList;
class Texture;
} // namespace Engine::UI

namespace Engine::Sdl {

// Draws a draw list on an SDL renderer with SDL_RenderGeometry, keeping one SDL texture per
// engine texture and uploading it again when its version moves on.
class SdlDrawListRenderer {
public:
    explicit SdlDrawListRenderer(SDL_Renderer* renderer);
    ~SdlDrawListRenderer();
    SdlDrawListRenderer(const SdlDrawListRenderer&) = delete;
    SdlDrawListRenderer& operator=(const SdlDrawListRenderer&) = delete;

    // Clears to the list's background and draws every command; does not present.
    void Draw(const UI::DrawList& list);

private:
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        std::weak_ptr<void> alive;
    };
    SDL_Texture* Upload(const UI::Texture& texture);
    void DropDeadTextures();

    SDL_Renderer* renderer;
    std::unordered_map<std::uint64_t, Uploaded> textures;
};

} // namespace Engine::Sdl
