/*
 * Reads a PNG's width and height from its first 24 bytes and words the reason when a size is too
 * large. Neither step decodes pixels, so a caller can turn an image away before spending memory on
 * it.
 */
#include "engine/draw/ImageSize.h"

namespace Engine::Draw {

namespace {
std::uint32_t BigEndian(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // Without the cast, a signed char of 0x80 or more would set all the higher bits of the
        // value.
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}
} // namespace

std::optional<ImageSize> PngHeaderSize(std::string_view header) {
    // The signature, then the IHDR chunk: its length, its type, the width and the height.
    constexpr std::string_view signature("\x89PNG\r\n\x1a\n", 8);
    if (header.size() < 24 || header.substr(0, 8) != signature || header.substr(12, 4) != "IHDR") {
        return std::nullopt;
    }
    return ImageSize{BigEndian(header, 16), BigEndian(header, 20)};
}

std::string ImageSizeRefusal(ImageSize size) {
    const std::string pixels =
        std::to_string(size.width) + " x " + std::to_string(size.height) + " pixels";
    if (size.width > largestImageSide || size.height > largestImageSide) {
        return pixels + " has a side longer than " + std::to_string(largestImageSide);
    }
    // Multiplied in 64 bits: 4096 x 1024 x 4 is exactly 16 MB and passes, one row more is refused.
    const std::uint64_t bytes = std::uint64_t{size.width} * size.height * 4;
    if (bytes > largestImageBytes) {
        return pixels + " decode to " + std::to_string(bytes / (1024 * 1024)) + " MB, more than " +
               std::to_string(largestImageBytes / (1024 * 1024)) + " MB";
    }
    return "";
}

} // namespace Engine::Draw
