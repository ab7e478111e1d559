/*
 * Computes an element's rectangle from its parents' and keeps the links and child list that the
 * layout works from. Sizes are worked out on demand by climbing the parents, while the child cache
 * is reused until the children differ or a child's Placement is created or destroyed.
 */
#include "engine/ui/Placement.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"

#include <typeinfo>

namespace Engine::UI {

Placement* Placement::Of(const SceneObject& object) {
    // The class is final, so comparing the dynamic type is enough and far cheaper than a cast.
    for (const auto& component : object.Components()) {
        const Component& each = *component;
        if (typeid(each) == typeid(Placement)) {
            return static_cast<Placement*>(component.get());
        }
    }
    return nullptr;
}

Vector2 Placement::Size() const {
    if (canvas) {
        return canvas->Size();
    }
    SceneObject* parent = Object().Parent();
    const Placement* parentPlacement = parent != nullptr ? Of(*parent) : nullptr;
    // Without a parent rectangle the anchors have nothing to refer to, so `size` stands alone.
    if (parentPlacement == nullptr) {
        return size;
    }
    Vector2 parentSize = parentPlacement->Size();
    // With a parent 800 wide, anchors at 0.25 and 0.75 and size.x of -20, the width is 800 * 0.5 -
    // 20 = 380.
    return {parentSize.x * (anchorHigh.x - anchorLow.x) + size.x,
            parentSize.y * (anchorHigh.y - anchorLow.y) + size.y};
}

Draw::Rect Placement::LocalRect() const {
    Vector2 extent = Size();
    // A canvas ignores its pivot and keeps its lower-left corner at the origin.
    Vector2 origin = canvas ? Vector2{0, 0} : pivot;
    return {-origin.x * extent.x, -origin.y * extent.y, extent.x, extent.y};
}

void Placement::Stretch() {
    anchorLow = {0, 0};
    anchorHigh = {1, 1};
    size = {0, 0};
    Object().SetLocalPosition({});
}

void Placement::Pin(Vector2 anchor, Vector2 newSize) {
    anchorLow = anchor;
    anchorHigh = anchor;
    pivot = anchor;
    size = newSize;
}

void Placement::RefreshChildren() {
    const SceneObject& self = Object();
    const std::size_t count = self.ChildCount();
    // Comparing objects alone would miss a Placement added to or removed from an unchanged child;
    // the stale flag covers that.
    bool same = !childCache.stale && childCache.objects.size() == count;
    for (std::size_t i = 0; same && i < count; ++i) {
        same = childCache.objects[i] == &self.Child(i);
    }
    if (!same) {
        childCache.objects.resize(count);
        childCache.placements.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            childCache.objects[i] = &self.Child(i);
            childCache.placements[i] = Of(self.Child(i));
        }
        childCache.stale = false;
    }
    // Rebuilt on every call, because switching a child on or off does not mark the cache stale.
    childCache.active.clear();
    for (std::size_t i = 0; i < count; ++i) {
        Placement* child = childCache.placements[i];
        if (child != nullptr && childCache.objects[i]->ActiveSelf()) {
            childCache.active.push_back(child);
        }
    }
}

void Placement::MarkParentStale() {
    if (SceneObject* parent = Object().Parent()) {
        if (Placement* above = Of(*parent)) {
            above->childCache.stale = true;
        }
    }
}

void Placement::OnDestroy() {
    MarkParentStale();
}

void Placement::OnCreate() {
    MarkParentStale();
    // Links the neighbours that exist by now. If there are several of a kind, the last one found
    // is kept.
    for (const auto& component : Object().Components()) {
        if (auto* found = dynamic_cast<Graphic*>(component.get())) {
            graphic = found;
        } else if (auto* group = dynamic_cast<LayoutGroup*>(component.get())) {
            layoutGroup = group;
        } else if (auto* root = dynamic_cast<Canvas*>(component.get())) {
            canvas = root;
        }
    }
}

} // namespace Engine::UI
