#pragma once

#include "engine/core/Lifetime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Draw {

// Pixels that meshes sample: 8-bit RGBA rows, top row first. A backend uploads them and uploads
// again whenever the version moves on.
class Texture : public Lifetime {
public:
    Texture(int width, int height, std::string name = {});
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }
    const std::string& Name() const { return name; }
    // Unique within the process, so backends can key their copies by it.
    std::uint64_t Id() const { return id; }
    std::uint64_t Version() const { return version; }
    // Moves on with the pixels that triangles drawn so far may sample: a picture drawn from the
    // texture may look different since.
    std::uint64_t SampledVersion() const { return sampledVersion; }

    const std::vector<std::uint8_t>& Pixels() const { return pixels; }
    // Write access; call Touch() once the change is complete, or TouchUnsampled() when it only
    // wrote where nothing drawn yet samples (a glyph packed into free space).
    std::vector<std::uint8_t>& MutablePixels() { return pixels; }
    void Touch() {
        ++version;
        ++sampledVersion;
    }
    void TouchUnsampled() { ++version; }
    // Keeps the top rows, adds transparent rows below.
    void GrowHeight(int newHeight);

    // A square of opaque white pixels the texture keeps, its top-left pixel and side: triangles
    // of no texture may sample its middle (texel times colour is the colour), so that a backend
    // draws them in one call with the texture's own.
    struct WhiteSquare {
        int x = 0;
        int y = 0;
        int side = 0;
    };
    // Paints the square white and remembers it.
    void KeepWhiteSquare(const WhiteSquare& square);
    const std::optional<WhiteSquare>& KeptWhiteSquare() const { return whiteSquare; }

private:
    int width;
    int height;
    std::string name;
    std::uint64_t id;
    std::uint64_t version = 1;
    std::uint64_t sampledVersion = 1;
    std::vector<std::uint8_t> pixels;
    std::optional<WhiteSquare> whiteSquare;
};

} // namespace Engine::Draw
