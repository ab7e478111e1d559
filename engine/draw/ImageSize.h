#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Draw {

// The largest image the game decodes, so that one oversized icon of a modded catalog cannot
// take a phone's memory (a 24000 x 24000 PNG of 2 MB decodes to 2.3 GB): each side at most
// largestImageSide pixels and the decoded RGBA pixels at most largestImageBytes. An image past
// either is refused before it is decoded, and the plain plate is drawn in its place.
constexpr std::uint32_t largestImageSide = 4096;
constexpr std::uint64_t largestImageBytes = 16u * 1024 * 1024;

struct ImageSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The size a PNG file announces in its header (its first 24 bytes); nothing when `header` does
// not start a PNG file.
std::optional<ImageSize> PngHeaderSize(std::string_view header);

// Why an image of that size is not decoded ("24000 x 24000 pixels is more than ..."); empty
// when it may be.
std::string ImageSizeRefusal(ImageSize size);

} // namespace Engine::Draw
