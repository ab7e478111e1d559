#include "engine/draw/Texture.h"

#include <atomic>

namespace Engine::Draw {

namespace {
std::atomic<std::uint64_t> nextTextureId{1};
}

Texture::Texture(int width, int height, std::string name)
    : width(width), height(height), name(std::move(name)), id(nextTextureId++),
      pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0) {}

void Texture::GrowHeight(int newHeight) {
    if (newHeight <= height) {
        return;
    }
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(newHeight) * 4, 0);
    height = newHeight;
    Touch();
}

} // namespace Engine::Draw
