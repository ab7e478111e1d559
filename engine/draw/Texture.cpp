#include "engine/draw/Texture.h"

#include <algorithm>
#include <atomic>
#include <cstddef>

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

void Texture::KeepWhiteSquare(const WhiteSquare& square) {
    for (int row = square.y; row < square.y + square.side; ++row) {
        const auto start =
            pixels.begin() + (static_cast<std::ptrdiff_t>(row) * width + square.x) * 4;
        std::fill(start, start + static_cast<std::ptrdiff_t>(square.side) * 4, std::uint8_t{255});
    }
    whiteSquare = square;
    Touch();
}

} // namespace Engine::Draw
