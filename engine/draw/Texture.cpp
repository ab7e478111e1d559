#include "engine/draw/Texture.h"

#include <atomic>
#include <memory>

namespace Engine::Draw {

namespace {
std::atomic<std::uint64_t> nextTextureId{1};

// Adds `bytes` transparent bytes at the end of `pixels`. Zeroed and copied in bulk: a vector
// given a size fills itself an element at a time, which in the browser costs a megabyte's glyph
// atlas milliseconds; a range of pointers that fits its room it copies at once.
void AddTransparent(std::vector<std::uint8_t>& pixels, std::size_t bytes) {
    const std::unique_ptr<std::uint8_t[]> zeros(new std::uint8_t[bytes]());
    pixels.reserve(pixels.size() + bytes);
    pixels.insert(pixels.end(), zeros.get(), zeros.get() + bytes);
}
} // namespace

Texture::Texture(int width, int height, std::string name)
    : width(width), height(height), name(std::move(name)), id(nextTextureId++) {
    AddTransparent(pixels, static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
}

void Texture::GrowHeight(int newHeight) {
    if (newHeight <= height) {
        return;
    }
    AddTransparent(pixels, static_cast<std::size_t>(width) *
                               static_cast<std::size_t>(newHeight - height) * 4);
    height = newHeight;
    Touch();
}

} // namespace Engine::Draw
