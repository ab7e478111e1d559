#include "engine/draw/Texture.h"

#include <gtest/gtest.h>
#include <optional>
#include <utility>

namespace {

using Engine::Draw::Texture;
using Rows = std::optional<std::pair<int, int>>;

// What a backend whose copy is of some version has to upload again: the rows changed since,
// while the texture remembers them; the whole texture otherwise.
TEST(Texture, TellsTheRowsChangedSinceAVersion) {
    Texture texture(16, 64);
    const std::uint64_t start = texture.Version();
    EXPECT_EQ(texture.RowsChangedSince(start), Rows{});

    texture.TouchUnsampledRows(10, 20);
    texture.TouchUnsampledRows(30, 35);
    EXPECT_EQ(texture.RowsChangedSince(start), (Rows{{10, 35}}));
    EXPECT_EQ(texture.RowsChangedSince(start + 1), (Rows{{30, 35}}));
    EXPECT_EQ(texture.SampledVersion(), 1u) << "rows of free space change no picture";

    const std::uint64_t beforeWhole = texture.Version();
    texture.Touch();
    EXPECT_EQ(texture.RowsChangedSince(beforeWhole), Rows{});
    EXPECT_EQ(texture.RowsChangedSince(start), Rows{});
    EXPECT_EQ(texture.SampledVersion(), 2u);

    // Rows past the texture are cut to it; changes too far back are forgotten.
    const std::uint64_t afterWhole = texture.Version();
    texture.TouchUnsampledRows(60, 90);
    EXPECT_EQ(texture.RowsChangedSince(afterWhole), (Rows{{60, 64}}));
    for (int i = 0; i < 40; ++i) {
        texture.TouchUnsampledRows(1, 2);
    }
    EXPECT_EQ(texture.RowsChangedSince(afterWhole), Rows{});
    EXPECT_EQ(texture.RowsChangedSince(texture.Version() - 3), (Rows{{1, 2}}));
}

} // namespace
