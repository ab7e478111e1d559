/*
 * Applies wiring tables, whose rows tie a button name to a controller and one of its methods, and
 * checks which click handlers result. The first two tests write small tables by hand over a bare
 * scene, with a counting component as the controller, and cover a table that binds and one that is
 * refused. The last two use the game's own interface: one applies its table with no controllers,
 * the other walks the built tree for buttons left without a handler. Each test builds its own
 * scene, so no state passes between them.
 */
#include "game/scene/InterfaceWiring.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/scene/SceneInterface.h"
#include "game/widgets/BetterDropdown.h"
#include "game/widgets/UIManager.h"
#include "tests/engine/TestScene.h"
#include "tests/game/GameFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Engine::SceneObject;
using testing::HasSubstr;
using testing::Not;

// Counts its calls, as a controller's operation; it needs `shown` from its builder and sets
// `last` itself.
class Counter : public Engine::ComponentOf<Counter> {
public:
    Engine::WeakRef<SceneObject> shown;
    Engine::WeakRef<SceneObject> last;
    // Listing `last` as optional keeps it out of the error for unset references; `shown` is
    // reported while it is unset.
    ENGINE_REFERENCES(shown, ENGINE_OPTIONAL_REFERENCE(last))
    int calls = 0;
    void Count() { ++calls; }
};

TEST(InterfaceWiring, BindsEveryButtonOfARowsNameUnderTheRootInTheTablesOrder) {
    EngineTest::TestScene scene;
    SceneObject& root = scene.CreateObject("root");
    SceneObject& hidden = scene.CreateObject("hidden", &root);
    // The second "Go" sits under an inactive parent, so its handler count shows that the search
    // also reaches hidden objects.
    hidden.SetActive(false);
    auto& first = scene.CreateObject("Go", &root).AddComponent<Engine::UI::Button>();
    auto& second = scene.CreateObject("Go", &hidden).AddComponent<Engine::UI::Button>();
    auto& other = scene.CreateObject("Stay", &root).AddComponent<Engine::UI::Button>();
    Counter& a = scene.CreateObject("a").AddComponent<Counter>();
    Counter& b = scene.CreateObject("b").AddComponent<Counter>();
    a.shown = root;
    b.shown = root;

    // Two rows times two buttons named "Go" makes four bindings, two on each button.
    ApplyWiring(root, {Bind("Go", "a", &a, &Counter::Count), Bind("Go", "b", &b, &Counter::Count)});

    EXPECT_EQ(first.onClick.Count(), 2u);
    EXPECT_EQ(second.onClick.Count(), 2u);
    EXPECT_EQ(other.onClick.Count(), 0u);
    first.onClick.Invoke(scene.platform.log);
    second.onClick.Invoke(scene.platform.log);
    // Both counters are bound to both buttons, and each button is invoked once: 1 + 1 = 2.
    EXPECT_EQ(a.calls, 2);
    EXPECT_EQ(b.calls, 2);
}

TEST(InterfaceWiring, AMissingButtonControllerOrReferenceIsNamedAndNothingIsBound) {
    EngineTest::TestScene scene;
    SceneObject& root = scene.CreateObject("root");
    auto& go = scene.CreateObject("Go", &root).AddComponent<Engine::UI::Button>();
    Counter& a = scene.CreateObject("a").AddComponent<Counter>();
    Counter& b = scene.CreateObject("b").AddComponent<Counter>();
    b.shown = root;
    // The null pointer keeps the controller's type, and its row still carries the name "Ghost" for
    // the message to report.
    Counter* absent = nullptr;
    try {
        // Three rows have a fault and the last has none. The checks below expect all the faults in
        // one exception, so the table must be examined to its end before throwing.
        ApplyWiring(root, {Bind("Go", "a", &a, &Counter::Count),
                           Bind("Missing", "a", &a, &Counter::Count),
                           Bind("Go", "Ghost", absent, &Counter::Count),
                           Bind("Go", "b", &b, &Counter::Count)});
        FAIL() << "the wiring was applied";
    } catch (const WiringError& error) {
        const std::string message = error.what();
        EXPECT_THAT(message, HasSubstr("button Missing (for a) does not exist"));
        EXPECT_THAT(message, HasSubstr("button Go: the controller Ghost does not exist"));
        // This also guards the find and rfind comparison below, which would pass if "shown" were
        // absent, since both would return npos.
        EXPECT_THAT(message, HasSubstr("controller a: shown is not set"));
        // Once for a controller of several rows; never for a reference it sets itself, nor for
        // a controller that has all it needs.
        EXPECT_EQ(message.find("shown"), message.rfind("shown"));
        EXPECT_THAT(message, Not(HasSubstr("last")));
        EXPECT_THAT(message, Not(HasSubstr("controller b")));
        EXPECT_THAT(message, Not(HasSubstr("button Go (for a)")));
    }
    // The row for b is complete and its button exists, so a count of zero shows that faults in
    // other rows hold back the whole table.
    EXPECT_EQ(go.onClick.Count(), 0u);
}

// Every drop-down opens and closes through a row of the table, which names its button when the
// drop-down was not built.
TEST(InterfaceWiring, EveryDropdownsToggleIsARowThatNamesItWhenTheDropdownIsMissing) {
    TemporaryFolder folder;
    GameFixture game(folder.path);
    try {
        ApplyWiring(*game.managers.canvas, InterfaceWiring(Controllers{}));
        FAIL() << "the wiring was applied without its controllers";
    } catch (const WiringError& error) {
        for (const char* button : {"resolutionDropdown", "dailyLimitDropdown", "languageDropdown",
                                   "inv_FilterDropdown", "tu_RarityDropdown"}) {
            EXPECT_THAT(error.what(), HasSubstr(std::string("button ") + button +
                                                ": the controller BetterDropdown does not exist"));
        }
    }
}

// Every button of the built interface runs something: one the builders left unbound would be
// missing from the wiring.
TEST(InterfaceWiring, EveryButtonOfTheBuiltInterfaceRunsAnOperation) {
    TemporaryFolder folder;
    GameFixture game(folder.path);
    std::vector<std::string> unbound;
    // A stack of objects still to visit. Children are pushed whether active or not, so buttons on
    // hidden screens are checked too.
    std::vector<const SceneObject*> open{game.managers.canvas};
    while (!open.empty()) {
        const SceneObject* object = open.back();
        open.pop_back();
        auto* button = object->GetComponent<Engine::UI::Button>();
        // A drop-down's list panel has a button only to stop presses between its entries.
        const auto* dropdown = object->Parent() != nullptr
                                   ? object->Parent()->GetComponent<BetterDropdown>()
                                   : nullptr;
        // The panel is recognised by identity, not by name: it must be the very object its parent
        // drop-down holds as its layout. Other buttons under a drop-down still need a handler.
        const bool listPanel = dropdown != nullptr && dropdown->dropdownLayout.Get() == object;
        if (button != nullptr && button->onClick.Count() == 0 && !listPanel) {
            // Names are gathered instead of stopping at the first, so one failure lists every
            // unbound button.
            unbound.push_back(object->Name());
        }
        for (std::size_t i = 0; i < object->ChildCount(); ++i) {
            open.push_back(&object->Child(i));
        }
    }
    EXPECT_THAT(unbound, testing::IsEmpty());
}

} // namespace
