#include "engine/core/Component.h"
#include "game/scene/SceneInterface.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using Engine::Component;
using Engine::Lifetime;
using Engine::SceneObject;

// Pairs every object and component of `original` with its counterpart in `copy`, walking both
// trees in step.
void Pair(const SceneObject& original, const SceneObject& copy,
          std::map<const Lifetime*, const Lifetime*>& counterparts,
          std::vector<std::pair<const Component*, const Component*>>& components) {
    counterparts[&original] = &copy;
    ASSERT_EQ(original.Components().size(), copy.Components().size()) << original.Name();
    for (std::size_t i = 0; i < original.Components().size(); ++i) {
        const Component* from = original.Components()[i].get();
        const Component* to = copy.Components()[i].get();
        counterparts[from] = to;
        components.emplace_back(from, to);
    }
    ASSERT_EQ(original.ChildCount(), copy.ChildCount()) << original.Name();
    for (std::size_t i = 0; i < original.ChildCount(); ++i) {
        Pair(original.Child(i), copy.Child(i), counterparts, components);
    }
}

// The built game's item templates and its whole interface, copied: every reference any
// component declares points into the copy when it pointed into the original, and stays when it
// pointed outside. No component writes its own remapping, so none can leave one out.
TEST(SceneReferences, EveryDeclaredReferenceOfACopiedTemplateOrInterfacePointsIntoTheCopy) {
    TemporaryFolder folder;
    GameFixture game(folder.path);
    SceneObject& templates = *game.scene.Find("Templates");
    std::vector<const SceneObject*> originals;
    for (std::size_t i = 0; i < templates.ChildCount(); ++i) {
        originals.push_back(&templates.Child(i));
    }
    ASSERT_GE(originals.size(), 5u);
    originals.push_back(game.managers.canvas);

    for (const SceneObject* original : originals) {
        int inside = 0;
        SCOPED_TRACE(original->Name());
        SceneObject& copy = game.scene.Copy(*original, &templates);
        std::map<const Lifetime*, const Lifetime*> counterparts;
        std::vector<std::pair<const Component*, const Component*>> components;
        Pair(*original, copy, counterparts, components);
        for (const auto& [from, to] : components) {
            const std::vector<Engine::DeclaredReference> before = from->ListReferences();
            const std::vector<Engine::DeclaredReference> after = to->ListReferences();
            ASSERT_EQ(before.size(), after.size());
            for (std::size_t i = 0; i < before.size(); ++i) {
                SCOPED_TRACE(from->Object().Name() + ": " + before[i].name);
                EXPECT_EQ(after[i].name, before[i].name);
                auto moved = counterparts.find(before[i].target);
                if (moved != counterparts.end()) {
                    EXPECT_EQ(after[i].target, moved->second);
                    ++inside;
                } else {
                    EXPECT_EQ(after[i].target, before[i].target);
                }
            }
        }
        // Each holds its own labels and images, a button's handler, ...
        EXPECT_GT(inside, 0);
    }
}

} // namespace
