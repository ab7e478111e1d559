#pragma once

#include "engine/core/Lifetime.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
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
    // Write access; call Touch() once the change is complete, or TouchUnsampledRows() when it
    // only wrote those rows where nothing drawn yet samples (a glyph packed into free space).
    std::vector<std::uint8_t>& MutablePixels() { return pixels; }
    void Touch();
    void TouchUnsampledRows(int first, int end);
    // The rows [first, end) whose pixels changed since `since`, a version of this texture: a
    // backend whose copy is of that version uploads only them. Nothing when the texture does not
    // remember that far back, or all of it changed.
    std::optional<std::pair<int, int>> RowsChangedSince(std::uint64_t since) const;
    // Keeps the top rows, adds transparent rows below.
    void GrowHeight(int newHeight);

private:
    int width;
    int height;
    std::string name;
    std::uint64_t id;
    std::uint64_t version = 1;
    std::uint64_t sampledVersion = 1;
    std::vector<std::uint8_t> pixels;
    // The last changes: the version each made and its rows (all of them for a whole change).
    struct Change {
        std::uint64_t version = 0;
        int first = 0;
        int end = 0;
    };
    static constexpr std::size_t changesKept = 32;
    std::array<Change, changesKept> changes{};
    void Remember(int first, int end);
};

} // namespace Engine::Draw
