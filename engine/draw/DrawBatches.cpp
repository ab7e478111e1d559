#include "engine/draw/DrawBatches.h"

#include <algorithm>

namespace Engine::Draw {

namespace {
// Occluders smaller than this (in output pixels) are not looked for: covers and panels hide
// most of what is hidden, and every occluder costs every triangle before it a test.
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
    indices.clear();
    open.clear();
    occluders.clear();
    const std::vector<DrawVertex>& vertices = list.Vertices();
    const std::vector<std::int32_t>& listIndices = list.Indices();
    const std::vector<DrawCommand>& commands = list.Commands();
    const std::size_t triangleCount = listIndices.size() / 3;
    triangles.assign(triangleCount, Triangle{});
    auto corner = [&](std::size_t triangle, int i) -> const DrawVertex& {
        return vertices[static_cast<std::size_t>(listIndices[3 * triangle + i])];
    };

    // Where each triangle draws: its box within its clip; nothing when every corner is
    // transparent or it lies outside the clip.
    for (std::size_t c = 0; c < commands.size(); ++c) {
        const DrawCommand& command = commands[c];
        const Box clip{static_cast<float>(command.clip.x), static_cast<float>(command.clip.y),
                       static_cast<float>(command.clip.x + command.clip.width),
                       static_cast<float>(command.clip.y + command.clip.height)};
        for (std::size_t t = command.firstIndex / 3;
             t < (command.firstIndex + command.indexCount) / 3; ++t) {
            const DrawVertex& a = corner(t, 0);
            const DrawVertex& b = corner(t, 1);
            const DrawVertex& d = corner(t, 2);
            Triangle& triangle = triangles[t];
            triangle.command = static_cast<int>(c);
            triangle.box = {std::max(clip.left, std::min({a.x, b.x, d.x})),
                            std::max(clip.top, std::min({a.y, b.y, d.y})),
                            std::min(clip.right, std::max({a.x, b.x, d.x})),
                            std::min(clip.bottom, std::max({a.y, b.y, d.y}))};
            triangle.drawn = !(a.color.a == 0 && b.color.a == 0 && d.color.a == 0) &&
                             triangle.box.left <= triangle.box.right &&
                             triangle.box.top <= triangle.box.bottom;
        }
    }

    // From the last triangle back: what an opaque plain rectangle drawn later covers whole draws
    // nothing that shows.
    const Box output{0, 0, static_cast<float>(list.width), static_cast<float>(list.height)};
    for (std::size_t t = triangleCount; t-- > 0;) {
        Triangle& triangle = triangles[t];
        if (!triangle.drawn) {
            continue;
        }
        for (const Box& occluder : occluders) {
            if (Covers(occluder, triangle.box, output)) {
                triangle.drawn = false;
                break;
            }
        }
        // A rectangle is two triangles (a, b, c) and (a, c, d) of one command.
        if (t == 0 || occluders.size() >= mostOccluders || triangle.command < 0 ||
            commands[static_cast<std::size_t>(triangle.command)].texture != nullptr ||
            triangles[t - 1].command != triangle.command ||
            listIndices[3 * t] != listIndices[3 * (t - 1)] ||
            listIndices[3 * t + 1] != listIndices[3 * (t - 1) + 2]) {
            continue;
        }
        const DrawVertex* four[4] = {&corner(t - 1, 0), &corner(t - 1, 1), &corner(t - 1, 2),
                                     &corner(t, 2)};
        Box rectangle{four[0]->x, four[0]->y, four[0]->x, four[0]->y};
        bool opaque = true;
        for (const DrawVertex* vertex : four) {
            opaque = opaque && vertex->color.a == 255;
            rectangle = {std::min(rectangle.left, vertex->x), std::min(rectangle.top, vertex->y),
                         std::max(rectangle.right, vertex->x),
                         std::max(rectangle.bottom, vertex->y)};
        }
        // Its corners are the rectangle's four corners, each once.
        int corners = 0;
        for (const DrawVertex* vertex : four) {
            const bool left = vertex->x == rectangle.left;
            const bool top = vertex->y == rectangle.top;
            if ((!left && vertex->x != rectangle.right) ||
                (!top && vertex->y != rectangle.bottom)) {
                opaque = false;
            }
            corners |= 1 << ((left ? 0 : 1) + (top ? 0 : 2));
        }
        // The rectangle as its clip leaves it: the two triangles' boxes together.
        const Box& second = triangles[t].box;
        const Box& first = triangles[t - 1].box;
        const Box covered{std::min(first.left, second.left), std::min(first.top, second.top),
                          std::max(first.right, second.right),
                          std::max(first.bottom, second.bottom)};
        if (opaque && corners == 0xF &&
            (covered.right - covered.left) * (covered.bottom - covered.top) >= smallestOccluder) {
            occluders.push_back(covered);
        }
    }

    // Each shown triangle joins the last batch of its texture and clip, unless a batch after
    // that one overlaps it (touching counts, to be safe): then it starts a batch at the end.
    for (std::size_t t = 0; t < triangleCount; ++t) {
        Triangle& triangle = triangles[t];
        if (!triangle.drawn) {
            continue;
        }
        const DrawCommand& command = commands[static_cast<std::size_t>(triangle.command)];
        int chosen = -1;
        for (int b = static_cast<int>(open.size()) - 1; b >= 0; --b) {
            const Open& batch = open[static_cast<std::size_t>(b)];
            if (batch.texture == command.texture && batch.clip == command.clip) {
                chosen = b;
                break;
            }
            if (Overlap(batch.bounds, triangle.box)) {
                break;
            }
        }
        if (chosen < 0) {
            chosen = static_cast<int>(open.size());
            open.push_back(Open{command.texture, command.clip, triangle.box});
        } else {
            Box& bounds = open[static_cast<std::size_t>(chosen)].bounds;
            bounds = {std::min(bounds.left, triangle.box.left),
                      std::min(bounds.top, triangle.box.top),
                      std::max(bounds.right, triangle.box.right),
                      std::max(bounds.bottom, triangle.box.bottom)};
        }
        triangle.batch = chosen;
    }

    // Each batch's triangles in the list's order, one batch after another, a run of neighbours
    // at a time.
    for (std::size_t b = 0; b < open.size(); ++b) {
        DrawBatch batch{open[b].texture, open[b].clip, static_cast<std::uint32_t>(indices.size()),
                        0};
        for (std::size_t t = 0; t < triangleCount;) {
            if (!triangles[t].drawn || triangles[t].batch != static_cast<int>(b)) {
                ++t;
                continue;
            }
            std::size_t end = t + 1;
            while (end < triangleCount && triangles[end].drawn &&
                   triangles[end].batch == static_cast<int>(b)) {
                ++end;
            }
            indices.insert(indices.end(), listIndices.begin() + static_cast<std::ptrdiff_t>(3 * t),
                           listIndices.begin() + static_cast<std::ptrdiff_t>(3 * end));
            t = end;
        }
        batch.indexCount = static_cast<std::uint32_t>(indices.size()) - batch.firstIndex;
        batches.push_back(batch);
    }
}

} // namespace Engine::Draw
