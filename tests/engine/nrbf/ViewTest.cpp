/*
 * Checks how the typed views report a graph that differs from what the caller expects. A message
 * is built from text and reached from its root through class, struct and list views; failed reads
 * come back as results whose descriptions are compared word for word. The second test changes a
 * list's stored count in the message and makes the view again, since the count is checked against
 * the array when the view is made.
 */
#include "engine/nrbf/List.h"
#include "engine/nrbf/ObjectView.h"
#include "tests/engine/nrbf/SaveText.h"

#include <gtest/gtest.h>

using namespace Engine::Nrbf;

namespace {

// The list has room for two cases but holds one, so its count (1) and the length of its array (2)
// differ. That one case has null skins and the id "a".
const char* const graph = "version 3F800000\n"
                          "ad 3 1\n"
                          "audio 1 0 3F800000 3F000000\n"
                          "currency 42C80000\n"
                          "cases 2\n"
                          "case null \"a\"\n";

} // namespace

TEST(NrbfView, SaysWhichMemberDidNotMatchAndWhy) {
    const Message message = SaveText::Build(graph);
    const ClassView root = *ObjectView(message, message.Root()).AsClass("SaveData");
    const ClassView ad = *root.GetStruct("adManagerSaveData");
    const ClassView cases = *root.GetStruct("caseManagerSaveData");
    // The first star takes the value out of the result, the second out of a member that may be
    // null; both are known to be present in this graph.
    const ListView list = *ListView::From(**cases.GetObject("casesSaveData"), "CaseSaveData");
    const ClassView item = **list.ClassAt(0);

    struct Mismatch {
        std::string got;
        std::string expected;
    };
    // The rows separate the ways a read can fail: wrong primitive type, unknown member, null,
    // wrong class, wrong kind of object and wrong element type. Where a member was involved, the
    // text names it and its class.
    const Mismatch cases_[] = {
        {root.GetInt32("savedVersion").Description(),
         "member 'savedVersion' of class 'SaveData' holds a value of type Single, expected Int32"},
        {ad.GetBoolean("playedGames").Description(),
         "member 'playedGames' of class 'ADManager+ClassSaveData' holds a value of type Int32, "
         "expected Boolean"},
        {root.GetSingle("nope").Description(), "class 'SaveData' has no member 'nope'"},
        {item.GetStruct("skins").Description(),
         "member 'skins' of class 'CaseSaveData' holds null, expected a struct"},
        {root.GetStruct("adManagerSaveData", "AudioManager+ClassSaveData").Description(),
         "member 'adManagerSaveData' of class 'SaveData': class 'ADManager+ClassSaveData' is not "
         "of class 'AudioManager+ClassSaveData'"},
        {root.GetString("adManagerSaveData").Description(),
         "member 'adManagerSaveData' of class 'SaveData' holds class 'ADManager+ClassSaveData', "
         "expected a string"},
        {item.GetArray("uniqueID").Description(),
         "member 'uniqueID' of class 'CaseSaveData': string is not an array"},
        {ObjectView(message, message.Root()).AsClass("CaseSaveData").Description(),
         "class 'SaveData' is not of class 'CaseSaveData'"},
        {ListView::From(ObjectView(message, message.Root())).Description(),
         "class 'SaveData' is not a System.Collections.Generic.List`1"},
        {ListView::From(**cases.GetObject("casesSaveData"), "SkinSaveData").Description(),
         "class 'System.Collections.Generic.List`1[[CaseSaveData, " +
             std::string(SaveText::fixtureLibrary) + "]]' is not a list of 'SkinSaveData'"},
    };
    for (const Mismatch& m : cases_) {
        EXPECT_EQ(m.got, m.expected);
    }
    // Null is a successful read for GetObject: the result holds an empty value. GetStruct on the
    // same member is a mismatch, as the table shows.
    EXPECT_FALSE(*item.GetObject("skins"));
    EXPECT_EQ(**item.GetString("uniqueID"), "a");
    EXPECT_EQ(list.Count(), 1u);
    // The limit is the count, not the array: slot 1 exists in the array but lies past the one
    // counted item. A bad index throws instead of returning a result.
    EXPECT_THROW(list.At(1), std::out_of_range);
}

TEST(NrbfView, RefusesAListWhoseCountExceedsItsArray) {
    Message message = SaveText::Build(graph);
    const ClassView cases =
        *ObjectView(message, message.Root()).AsClass()->GetStruct("caseManagerSaveData");
    const ObjectIndex list = cases.Get("casesSaveData")->Object();
    // One above the array's length of 2 and one below zero, the nearest wrong counts on either
    // side.
    for (const std::int32_t size : {3, -1}) {
        message.SetMember(list, "_size", Value::Int32(size));
        EXPECT_EQ(ListView::From(ObjectView(message, list)).Description(),
                  "member '_size' of class 'System.Collections.Generic.List`1[[CaseSaveData, " +
                      std::string(SaveText::fixtureLibrary) + "]]' is " + std::to_string(size) +
                      ", outside 0..2");
    }
    // A count equal to the array's length is still accepted, so the upper bound is inclusive.
    message.SetMember(list, "_size", Value::Int32(2));
    EXPECT_TRUE(ListView::From(ObjectView(message, list)));
}
