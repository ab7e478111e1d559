#include "engine/draw/DrawBatches.h"

#include <algorithm>

namespace Engine::Draw {

namespace {
// Occluders smaller than this (in output pixels) are not looked for: covers and panels hide
// most of what is hidden, and every occluder costs every piece before it a test.
constexpr float smallestOccluder = 64 * 64;
constexpr std::size_t mostOccluders = 16;
} // namespace

bool DrawBatches::Overlap(const Box& a, const Box& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

bool DrawBatches::Covers(const Box& occluder, const Box& box, const Box& output) {
    // Strictly inside on every side, but where the occluder reaches the output's edge: a pixel
    // centre on the occluder's own edge may be left to what lies below.
    return (box.left > occluder.left || occluder.left <= output.left) &&
           (box.top > occluder.top || occluder.top <= output.top) &&
           (box.right < occluder.right || occluder.right >= output.right) &&
           (box.bottom < occluder.bottom || occluder.bottom >= output.bottom) &&
           box.left >= occluder.left && box.top >= occluder.top && box.right <= occluder.right &&
           box.bottom <= occluder.bottom;
}

void DrawBatches::Make(const DrawList& list) {
    batches.clear();
    open.clear();
    occluders.clear();
    pieces.clear();
    const std::vector<DrawVertex>& vertices = list.Vertices();
    const std::vector<std::int32_t>& listIndices = list.Indices();
    const std::vector<DrawCommand>& commands = list.Commands();
    auto at = [&](std::uint32_t index) -> const DrawVertex& {
        return vertices[static_cast<std::size_t>(listIndices[index])];
    };

    // The pieces: a rectangle's two triangles (a, b, c) and (a, c, d) together, or a triangle
    // alone; each with its box within its clip. Nothing of a piece shows when every corner is
    // transparent or it lies outside the clip.
    for (std::size_t c = 0; c < commands.size(); ++c) {
        const DrawCommand& command = commands[c];
        const Box clip{static_cast<float>(command.clip.x), static_cast<float>(command.clip.y),
                       static_cast<float>(command.clip.x + command.clip.width),
                       static_cast<float>(command.clip.y + command.clip.height)};
        const std::uint32_t end = command.firstIndex + command.indexCount;
        for (std::uint32_t first = command.firstIndex; first + 3 <= end;) {
            const bool rectangle = first + 6 <= end &&
                                   listIndices[first + 3] == listIndices[first] &&
                                   listIndices[first + 4] == listIndices[first + 2];
            const std::uint32_t count = rectangle ? 6 : 3;
            Piece piece{static_cast<int>(c), first, count};
            const DrawVertex& a = at(first);
            Box box{a.x, a.y, a.x, a.y};
            bool transparent = a.color.a == 0;
            bool opaque = a.color.a == 255;
            for (std::uint32_t i = 1; i < count; ++i) {
                if (i == 3 || i == 4) {
                    continue; // the rectangle's shared corners
                }
                const DrawVertex& v = at(first + i);
                box.left = v.x < box.left ? v.x : box.left;
                box.top = v.y < box.top ? v.y : box.top;
                box.right = v.x > box.right ? v.x : box.right;
                box.bottom = v.y > box.bottom ? v.y : box.bottom;
                transparent = transparent && v.color.a == 0;
                opaque = opaque && v.color.a == 255;
            }
            if (rectangle && opaque && command.texture == nullptr) {
                // An opaque plain rectangle hides what lies under it when its corners are the
                // box's four corners: an upright rectangle.
                int corners = 0;
                for (std::uint32_t i : {0u, 1u, 2u, 5u}) {
                    const DrawVertex& v = at(first + i);
                    const bool left = v.x == box.left;
                    const bool top = v.y == box.top;
                    if ((left || v.x == box.right) && (top || v.y == box.bottom)) {
                        corners |= 1 << ((left ? 0 : 1) + (top ? 0 : 2));
                    }
                }
                piece.occludes = corners == 0xF;
            }
            piece.box = {std::max(clip.left, box.left), std::max(clip.top, box.top),
                         std::min(clip.right, box.right), std::min(clip.bottom, box.bottom)};
            piece.drawn = !transparent && piece.box.left <= piece.box.right &&
                          piece.box.top <= piece.box.bottom;
            pieces.push_back(piece);
            first += count;
        }
    }

    // From the last piece back: what an opaque plain rectangle drawn later covers whole shows
    // nothing.
    const Box output{0, 0, static_cast<float>(list.width), static_cast<float>(list.height)};
    for (std::size_t p = pieces.size(); p-- > 0;) {
        Piece& piece = pieces[p];
        if (!piece.drawn) {
            continue;
        }
        for (const Box& occluder : occluders) {
            if (Covers(occluder, piece.box, output)) {
                piece.drawn = false;
                break;
            }
        }
        if (piece.occludes && occluders.size() < mostOccluders &&
            (piece.box.right - piece.box.left) * (piece.box.bottom - piece.box.top) >=
                smallestOccluder) {
            occluders.push_back(piece.box);
        }
    }

    // Each shown piece joins the last batch of its texture and clip, unless a batch after that
    // one overlaps it (touching counts, to be safe): then it starts a batch at the end.
    for (Piece& piece : pieces) {
        if (!piece.drawn) {
            continue;
        }
        const DrawCommand& command = commands[static_cast<std::size_t>(piece.command)];
        int chosen = -1;
        for (int b = static_cast<int>(open.size()) - 1; b >= 0; --b) {
            const Open& batch = open[static_cast<std::size_t>(b)];
            if (batch.texture == command.texture && batch.clip == command.clip) {
                chosen = b;
                break;
            }
            if (Overlap(batch.bounds, piece.box)) {
                break;
            }
        }
        if (chosen < 0) {
            chosen = static_cast<int>(open.size());
            open.push_back(Open{command.texture, command.clip, piece.box, 0});
        } else {
            Box& bounds = open[static_cast<std::size_t>(chosen)].bounds;
            bounds = {std::min(bounds.left, piece.box.left), std::min(bounds.top, piece.box.top),
                      std::max(bounds.right, piece.box.right),
                      std::max(bounds.bottom, piece.box.bottom)};
        }
        piece.batch = chosen;
        open[static_cast<std::size_t>(chosen)].indexCount += piece.indexCount;
    }

    // Each batch's pieces in the list's order, one batch after another.
    std::uint32_t next = 0;
    for (Open& batch : open) {
        batches.push_back(DrawBatch{batch.texture, batch.clip, next, batch.indexCount});
        next += batch.indexCount;
        batch.indexCount = 0;
    }
    // Kept between frames: a list of the same size costs no filling.
    indices.resize(next);
    for (const Piece& piece : pieces) {
        if (!piece.drawn) {
            continue;
        }
        const DrawBatch& batch = batches[static_cast<std::size_t>(piece.batch)];
        Open& filling = open[static_cast<std::size_t>(piece.batch)];
        std::copy(listIndices.begin() + piece.firstIndex,
                  listIndices.begin() + piece.firstIndex + piece.indexCount,
                  indices.begin() + batch.firstIndex + filling.indexCount);
        filling.indexCount += piece.indexCount;
    }
}

} // namespace Engine::Draw
