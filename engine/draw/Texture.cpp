#include "engine/draw/Texture.h"

#include <algorithm>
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

void Texture::Remember(int first, int end) {
    changes[version % changesKept] = Change{version, first, end};
}

void Texture::Touch() {
    ++version;
    ++sampledVersion;
    Remember(0, height);
}

void Texture::TouchUnsampledRows(int first, int end) {
    ++version;
    Remember(std::clamp(first, 0, height), std::clamp(end, 0, height));
}

std::optional<std::pair<int, int>> Texture::RowsChangedSince(std::uint64_t since) const {
    if (since >= version || version - since > changesKept) {
        return std::nullopt;
    }
    int first = height;
    int end = 0;
    for (std::uint64_t each = since + 1; each <= version; ++each) {
        const Change& change = changes[each % changesKept];
        if (change.version != each) {
            return std::nullopt;
        }
        first = std::min(first, change.first);
        end = std::max(end, change.end);
    }
    if (first == 0 && end == height) {
        return std::nullopt;
    }
    return std::pair{first, end};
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
