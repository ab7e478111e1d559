/*
 * Stacks children along one axis and can size the object to fit them. FitSize adds up the same
 * padding, lengths and spacing that Arrange then steps through, so a change to one has to be made
 * in the other.
 */
#include "engine/ui/ListLayout.h"

#include "engine/ui/Placement.h"

namespace Engine::UI {

namespace {
// A child's own extent along the list: its size, plus its anchors' span when it had one.
float OwnLength(const Placement& child, bool horizontal) {
    return horizontal ? child.size.x : child.size.y;
}
} // namespace

float ListLayout::ContentLength(Children children) const {
    float length = horizontal ? static_cast<float>(padding.left + padding.right)
                              : static_cast<float>(padding.top + padding.bottom);
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Spacing goes between children only: three of 20 with spacing 5 and padding 10 + 10 give
        // 20 + 20 + 25 + 25 = 90.
        length += OwnLength(*children[i], horizontal) + (i > 0 ? spacing : 0.0f);
    }
    return length;
}

Vector2 ListLayout::FitSize(Vector2 anchoredSize, Children children) const {
    if (!fitToContent) {
        return anchoredSize;
    }
    return horizontal ? Vector2{ContentLength(children), anchoredSize.y}
                      : Vector2{anchoredSize.x, ContentLength(children)};
}

void ListLayout::Arrange(Vector2 ownSize, Children children) {
    float along = horizontal ? static_cast<float>(padding.left) : static_cast<float>(padding.top);
    for (Placement* child : children) {
        // PlaceChild writes this same length back into the child's size, so repeated passes leave
        // it unchanged.
        float length = OwnLength(*child, horizontal);
        if (horizontal) {
            // Stretching overwrites the child's height through PlaceChild, so switching it off
            // later keeps the last stretched height; widths in a column behave alike.
            float height = stretchChildren
                               ? ownSize.y - static_cast<float>(padding.top + padding.bottom)
                               : child->size.y;
            PlaceChild(*child, {along, static_cast<float>(padding.top)}, {length, height});
        } else {
            float width = stretchChildren
                              ? ownSize.x - static_cast<float>(padding.left + padding.right)
                              : child->size.x;
            PlaceChild(*child, {static_cast<float>(padding.left), along}, {width, length});
        }
        along += length + spacing;
    }
}

} // namespace Engine::UI
