/*
 * Checks that images too large to decode are turned away on the strength of their header alone.
 * PngHeader builds the bytes, PngHeaderSize reads the size back from them, and ImageSizeRefusal
 * gives the reason, or an empty string when the size is allowed. The second test takes the same
 * headers through files, the loader and an interface image to the drawn pixel.
 */
#include "engine/backend/sdl/SdlImageLoader.h"

#include "engine/backend/headless/OffscreenDrawDevice.h"
#include "engine/core/Log.h"
#include "engine/draw/ImageSize.h"
#include "engine/draw/Texture.h"
#include "engine/files/Files.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/InterfaceScene.h"
#include "tests/game/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

using Engine::Draw::ImageSize;

// The first bytes of a PNG file announcing that size, and nothing of its pixels: a file of a
// few bytes stands for one that would decode to gigabytes.
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
    // The length is given because the literal holds zero bytes, which would otherwise end it: 8 of
    // signature, 4 of chunk length, 4 of chunk type.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (std::uint32_t value : {width, height}) {
        // PNG numbers are big-endian: 24000 is 0x5DC0 and becomes 00 00 5D C0.
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes += static_cast<char>(value >> shift & 0xff);
        }
    }
    // Bit depth 8, RGBA, then a CRC that is not checked this far.
    return bytes + std::string("\x08\x06\0\0\0\0\0\0\0", 9);
}

TEST(ImageSize, AnImagePastEitherLimitIsRefused) {
    struct Case {
        ImageSize size;
        std::string refusal;
    };
    // At 4 bytes a pixel, 2048 x 2048 is exactly 16 MB and passes. One more row adds 8192 bytes
    // and is refused, though the rounded message still says 16 MB. Where both limits are broken,
    // the side is the one reported, so the last case never depends on a product that would not fit
    // 64 bits.
    const Case cases[] = {
        {{256, 256}, ""},
        {{4096, 1024}, ""},
        {{2048, 2048}, ""},
        {{24000, 24000}, "24000 x 24000 pixels has a side longer than 4096"},
        {{4097, 1}, "4097 x 1 pixels has a side longer than 4096"},
        {{1, 4097}, "1 x 4097 pixels has a side longer than 4096"},
        {{4096, 4096}, "4096 x 4096 pixels decode to 64 MB, more than 16 MB"},
        {{2048, 2049}, "2048 x 2049 pixels decode to 16 MB, more than 16 MB"},
        {{4294967295u, 4294967295u}, "4294967295 x 4294967295 pixels has a side longer than 4096"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.width) + " x " + std::to_string(c.size.height));
        EXPECT_EQ(Engine::Draw::ImageSizeRefusal(c.size), c.refusal);
        // Reading does not judge: refused sizes come back from the header intact too.
        const auto read = Engine::Draw::PngHeaderSize(PngHeader(c.size.width, c.size.height));
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->width, c.size.width);
        EXPECT_EQ(read->height, c.size.height);
    }
    // The height ends at byte 24, so 23 bytes cut off its last one.
    EXPECT_FALSE(Engine::Draw::PngHeaderSize(PngHeader(1, 1).substr(0, 23)));
    // 36 bytes are long enough, so it is the signature that fails here.
    EXPECT_FALSE(Engine::Draw::PngHeaderSize("GIF89a" + std::string(30, '\0')));
    std::string otherChunk = PngHeader(1, 1);
    // Bytes 12 to 15 hold the chunk type.
    otherChunk.replace(12, 4, "IDAT");
    EXPECT_FALSE(Engine::Draw::PngHeaderSize(otherChunk));
}

// An oversized icon is refused from its header with one log line, and the plain plate is drawn in
// its place.
TEST(SdlImageLoader, RefusesAnOversizedPngBeforeDecodingIt) {
    TemporaryFolder folder;
    // One size for each limit: the first has too long a side, the second too many decoded bytes.
    for (const ImageSize size : {ImageSize{24000, 24000}, ImageSize{4096, 4096}}) {
        const std::string file =
            (folder.path / ("icon-" + std::to_string(size.width) + ".png")).string();
        Engine::Files::WriteAtomically(file, PngHeader(size.width, size.height));
        EngineTest::InterfaceScene ui(64, 32);
        Engine::MemoryLogSink log(ui.scene.platform.log);
        ui.scene.platform.textures.SetLoader(
            std::make_shared<Engine::Sdl::SdlImageLoader>(ui.scene.platform.log));
        auto& image = ui.Element("icon", nullptr, 0, 0, 64, 32).AddComponent<Engine::UI::Image>();
        image.SetSprite(std::make_shared<Engine::Sprite>(Engine::Sprite{file}));
        image.SetColor({0, 1, 0, 1});
        Engine::Headless::OffscreenDrawDevice device(64, 32, ui.scene.platform.log);
        ui.System().SetDrawDevice(&device);
        // Two frames, so that a refusal repeated on each frame would show as a second log line.
        ui.Frame();
        ui.Frame();
        EXPECT_EQ(image.MainTexture(), nullptr);
        EXPECT_EQ(log.lines,
                  (std::vector<std::string>{"The image " + file + " is not shown: " +
                                            Engine::Draw::ImageSizeRefusal(size) + "."}));
        // The centre of the 64 by 32 image has the image's own green, as no texture is there to
        // change it.
        EXPECT_EQ(device.PixelAt(32, 16), (Engine::Draw::Color32{0, 255, 0, 255}));
    }
}

} // namespace
