/*
 * Copies and lists components whose references are declared with ENGINE_REFERENCES, to show that
 * the declaration alone is enough for both. The small types cover a reference in a base class, an
 * optional one, a list of records, and a component that declares nothing itself. One test copies
 * an object tree and follows the references in the copy; the other turns ListReferences into
 * readable strings and compares names, order and marks.
 */
#include "engine/core/Scene.h"
#include "tests/engine/TestScene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Engine::Scene;
using Engine::SceneObject;
using Engine::WeakRef;

// A base that declares its own reference, as the toolkit's controls do.
class Anchored : public Engine::ReferencesOf<Anchored> {
public:
    WeakRef<SceneObject> anchor;
    ENGINE_REFERENCES(anchor)

protected:
    // Protected constructors let Anchored exist only as the base of another component, while
    // derived classes can still be copied.
    Anchored() = default;
    Anchored(const Anchored&) = default;
};

// A record that lists its own references, kept in a list.
struct Slot {
    WeakRef<SceneObject> shown;
    WeakRef<Anchored> owner;
    int number = 0;
    ENGINE_REFERENCES(shown, owner)
};

// Adds a field, one it may leave empty, and a list of records to its base's reference; writes no
// remapping of its own.
class Panel : public Engine::ComponentOf<Panel, Anchored> {
public:
    WeakRef<Panel> next;
    WeakRef<SceneObject> last;
    std::vector<Slot> slots;
    ENGINE_REFERENCES(next, ENGINE_OPTIONAL_REFERENCE(last), slots)
};

// Declares nothing itself: only its base's reference is copied and listed, once.
class PlainPanel : public Engine::ComponentOf<PlainPanel, Anchored> {};

std::vector<std::string> Names(const Engine::Component& component) {
    std::vector<std::string> names;
    for (const Engine::DeclaredReference& reference : component.ListReferences()) {
        // The marks are appended in a fixed order: inside (the entry has no field of its own),
        // optional, empty. The expected strings below depend on that order.
        names.push_back(reference.name + (reference.field ? "" : " (inside)") +
                        (reference.optional ? " (optional)" : "") +
                        (reference.target != nullptr ? "" : " (empty)"));
    }
    return names;
}

TEST(DeclaredReferences, TheDeclarationAloneRemapsEveryKindIntoACopyAndKeepsOutsideOnes) {
    EngineTest::BareScene scene;
    SceneObject& outside = scene.CreateObject("outside");
    Panel& outsidePanel = outside.AddComponent<Panel>();
    SceneObject& original = scene.CreateObject("card");
    SceneObject& child = scene.CreateObject("child", &original);
    Panel& root = original.AddComponent<Panel>();
    Panel& inner = child.AddComponent<Panel>();
    PlainPanel& plain = child.AddComponent<PlainPanel>();
    root.anchor = child;
    root.next = inner;
    root.last = child;
    // The three records cover the three outcomes of a copy: both references lead into the copied
    // tree and are remapped, both lead outside and are kept, both are empty and stay so.
    root.slots = {{child, inner, 1}, {outside, outsidePanel, 2}, {{}, {}, 3}};
    // The inner panel is copied as well, but what it refers to is not, so its copy must keep
    // pointing at the outside objects.
    inner.anchor = outside;
    inner.next = outsidePanel;
    plain.anchor = original;

    SceneObject& copy = scene.Copy(original, nullptr);
    SceneObject& copiedChild = copy.Child(0);
    const Panel& copiedRoot = *copy.GetComponent<Panel>();
    const Panel& copiedInner = *copiedChild.GetComponent<Panel>();
    EXPECT_EQ(copiedRoot.anchor.Get(), &copiedChild);
    EXPECT_EQ(copiedRoot.next.Get(), &copiedInner);
    EXPECT_EQ(copiedRoot.last.Get(), &copiedChild);
    ASSERT_EQ(copiedRoot.slots.size(), 3u);
    EXPECT_EQ(copiedRoot.slots[0].shown.Get(), &copiedChild);
    EXPECT_EQ(copiedRoot.slots[0].owner.Get(), &copiedInner);
    EXPECT_EQ(copiedRoot.slots[1].shown.Get(), &outside);
    EXPECT_EQ(copiedRoot.slots[1].owner.Get(), &outsidePanel);
    EXPECT_FALSE(copiedRoot.slots[2].shown);
    EXPECT_EQ(copiedRoot.slots[2].number, 3);
    EXPECT_EQ(copiedInner.anchor.Get(), &outside);
    EXPECT_EQ(copiedInner.next.Get(), &outsidePanel);
    // PlainPanel inherits its only reference, so this remapping comes from the declaration in
    // Anchored.
    EXPECT_EQ(copiedChild.GetComponent<PlainPanel>()->anchor.Get(), &copy);
    // The original still points into itself.
    EXPECT_EQ(root.anchor.Get(), &child);
    EXPECT_EQ(root.slots[0].owner.Get(), &inner);
}

TEST(DeclaredReferences, AListNamesEachReferenceItsBaseFirstAndMarksElementsOptionalAndEmpty) {
    EngineTest::BareScene scene;
    SceneObject& object = scene.CreateObject("panel");
    Panel& panel = object.AddComponent<Panel>();
    PlainPanel& plain = object.AddComponent<PlainPanel>();
    panel.anchor = object;
    panel.slots = {{object, {}, 0}};

    // The base's anchor comes first, then the fields in the order the macro lists them. The single
    // slot yields two entries, one for each reference in the record, and its number yields none.
    EXPECT_EQ(Names(panel), (std::vector<std::string>{
                                "anchor", "next (empty)", "last (optional) (empty)",
                                "slots[0].shown (inside)", "slots[0].owner (inside) (empty)"}));
    EXPECT_EQ(Names(plain), (std::vector<std::string>{"anchor (empty)"}));
    EXPECT_EQ(panel.ListReferences()[0].target, &object);
}

} // namespace
