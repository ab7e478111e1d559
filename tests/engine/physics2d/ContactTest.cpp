/*
 * Checks when overlapping trigger boxes report the beginning and the end of a contact. The
 * fixture's Body makes an object with a box and a ContactLog, and the logs of a test append to one
 * shared list, so the order of the calls is checked too. Each test moves, deactivates or offsets
 * the boxes, runs a frame so that the contacts are worked out again, and then compares the list.
 */
#include "engine/core/Scene.h"
#include "engine/physics2d/ContactListener.h"
#include "engine/physics2d/ContactSystem.h"
#include "engine/physics2d/TriggerCollider.h"
#include "tests/engine/TestScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Engine::Scene;
using Engine::SceneObject;
using Engine::Physics2D::ContactListener;
using Engine::Physics2D::ContactSystem;
using Engine::Physics2D::TriggerCollider;
using testing::ElementsAre;

// Writes "began:<tag of the other>" and "ended:<tag>" lines.
class ContactLog : public Engine::ComponentOf<ContactLog>, public ContactListener {
public:
    // The list belongs to the fixture; the component keeps just a pointer to it.
    explicit ContactLog(std::vector<std::string>& lines) : lines(&lines) {}
    void ContactBegan(TriggerCollider& other) override {
        lines->push_back(Object().Name() + " began:" + other.Object().Tag());
    }
    void ContactEnded(TriggerCollider& other) override {
        lines->push_back(Object().Name() + " ended:" + other.Object().Tag());
    }

private:
    std::vector<std::string>* lines;
};

class Contacts : public testing::Test {
protected:
    // The box is 2 by 2 around the object's position, so two bodies at the same height overlap
    // when their x values are less than 2 apart.
    SceneObject& Body(const std::string& name, const std::string& tag, float x) {
        SceneObject& object = scene.CreateObject(name);
        object.SetTag(tag);
        object.SetLocalPosition({x, 0, 0});
        object.AddComponent<TriggerCollider>().size = {2, 2};
        object.AddComponent<ContactLog>(lines);
        return object;
    }

    EngineTest::TestScene scene;
    std::vector<std::string> lines;
};

TEST_F(Contacts, EachSideIsToldTheOtherOnceWhenTheyBeginToOverlap) {
    SceneObject& card = Body("card", "Card", 10);
    Body("selector", "Selector", 0);
    scene.Frame();
    EXPECT_TRUE(lines.empty());

    // Edges that only touch do not overlap.
    card.SetLocalPosition({2, 0, 0});
    // The card covers x from 1 to 3 and the selector from -1 to 1: they share an edge but no area.
    scene.Frame();
    EXPECT_TRUE(lines.empty());

    // At 1.5 the boxes overlap by 0.5. The move to 0.5 only deepens the overlap, so it adds no
    // lines.
    card.SetLocalPosition({1.5f, 0, 0});
    scene.Frame();
    card.SetLocalPosition({0.5f, 0, 0});
    scene.Frame();
    EXPECT_THAT(lines, ElementsAre("card began:Selector", "selector began:Card"));

    // The position apart gets a frame of its own, so the contact ends before the boxes meet again.
    card.SetLocalPosition({-5, 0, 0});
    scene.Frame();
    card.SetLocalPosition({0, 0, 0});
    scene.Frame();
    EXPECT_THAT(lines,
                ElementsAre("card began:Selector", "selector began:Card", "card ended:Selector",
                            "selector ended:Card", "card began:Selector", "selector began:Card"));
}

TEST_F(Contacts, OnlyActiveCollidersMeetAndMeetingAgainBeginsAnew) {
    SceneObject& card = Body("card", "Card", 0);
    SceneObject& selector = Body("selector", "Selector", 0.5f);
    selector.SetActive(false);
    scene.Frame();
    EXPECT_TRUE(lines.empty());

    selector.SetActive(true);
    scene.Frame();
    ASSERT_EQ(lines.size(), 2u);
    // Deactivated while overlapping: the contact ends, and begins again once it is back.
    card.SetActive(false);
    scene.Frame();
    // The pair is dropped from the system, not merely kept quiet.
    EXPECT_EQ(scene.System<ContactSystem>().ContactCount(), 0u);
    card.SetActive(true);
    scene.Frame();
    // Five lines, not six: the card is inactive when the contact ends, so only the selector is
    // told.
    EXPECT_THAT(lines,
                ElementsAre("card began:Selector", "selector began:Card", "selector ended:Card",
                            "card began:Selector", "selector began:Card"));
}

TEST_F(Contacts, ABoxFollowsItsParentsAndItsOffset) {
    SceneObject& holder = scene.CreateObject("holder");
    SceneObject& card = Body("card", "Card", 66);
    card.SetParent(&holder);
    card.GetComponent<TriggerCollider>()->offset = {0, 3};
    Body("selector", "Selector", 0);
    scene.Frame();
    // The card keeps its local x of 66, and the holder at -66 brings it to 0 in the world, level
    // with the selector in x.
    holder.SetLocalPosition({-66, 0, 0});
    scene.Frame();
    EXPECT_TRUE(lines.empty()); // still 3 above
    // The box now covers y from 0 to 2 and overlaps the selector's -1 to 1; with the offset of 3
    // it covered 2 to 4.
    card.GetComponent<TriggerCollider>()->offset = {0, 1};
    scene.Frame();
    EXPECT_THAT(lines, ElementsAre("card began:Selector", "selector began:Card"));
}

} // namespace
