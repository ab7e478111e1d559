/*
 * Holds the NRBF writer to exact bytes: samples written by Mono are decoded and written again, or
 * built in memory from their text and written, and runs of nulls are compared with streams spelled
 * out record by record. Encode is the shared path from a Message to its bytes and turns a refusal
 * into a test failure. The other tests cover graphs the writer refuses, one writer reused for
 * several messages, and wrong arguments to the Message builder. The writer reports a refusal in
 * its Result, while the builder throws.
 */
#include "engine/nrbf/Writer.h"

#include "engine/nrbf/List.h"
#include "engine/nrbf/Reader.h"
#include "tests/engine/nrbf/SaveText.h"
#include "tests/engine/nrbf/StreamBytes.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace Engine::Nrbf;

namespace {

// A refusal becomes a non-fatal failure with the writer's description, since gtest's ASSERT macros
// cannot be used in a function that returns a value. The caller then carries on with an empty
// string.
std::string Encode(const Message& message) {
    Result<std::string> bytes = Writer().Write(message);
    if (!bytes) {
        ADD_FAILURE() << bytes.Description();
        return {};
    }
    return *bytes;
}

} // namespace

// Comparing whole streams means that record order and object ids must survive decoding, not just
// the values. An unreadable sample ends the test, because the message is dereferenced right after.
TEST(NrbfWriter, ReencodesMonoFilesByteForByte) {
    for (const char* shape : SaveText::sampleShapes) {
        const std::string bytes = SaveText::Sample(shape, ".dat");
        const Result<Message> message = Reader().Read(bytes);
        ASSERT_TRUE(message) << shape << ": " << message.Description();
        EXPECT_EQ(Encode(*message), bytes) << shape;
    }
}

// No decoded stream is involved here, so the order and numbering the writer produces must match
// Mono's from the built graph alone.
TEST(NrbfWriter, WritesWhatMonoWritesForAGraphBuiltInMemory) {
    for (const char* shape : SaveText::sampleShapes) {
        const Message built = SaveText::Build(SaveText::Sample(shape, ".txt"));
        EXPECT_EQ(Encode(built), SaveText::Sample(shape, ".dat")) << shape;
    }
}

TEST(NrbfWriter, EncodesNullRunsAsDotNetDoes) {
    struct RunCase {
        std::uint32_t nulls;
        std::string records;
    };
    // The form of a run depends on its length: a single null has a record without a count, 2 to
    // 255 nulls share a record with a one-byte count, and from 256 the count takes four bytes. The
    // cases sit on both sides of each switch.
    const RunCase cases[] = {
        {1, StreamBytes{}.U8(10).data},
        {2, StreamBytes{}.U8(13).U8(2).data},
        {255, StreamBytes{}.U8(13).U8(255).data},
        {256, StreamBytes{}.U8(14).I32(256).data},
        {100000, StreamBytes{}.U8(14).I32(100000).data},
    };
    for (const RunCase& c : cases) {
        Message message;
        // The two extra elements fence the run in: for 2 nulls the array has length 4, with the
        // string at 0, untouched and so null elements at 1 and 2, and the integer at 3.
        const ObjectIndex array = message.AddArray(TypeSpec::Object(), c.nulls + 2);
        message.SetElement(array, 0, Value::Reference(message.AddString("s")));
        message.SetElement(array, c.nulls + 1, Value::Int32(9));
        message.SetRoot(array);
        const std::string expected = StreamBytes{}
                                         .Header()
                                         .U8(16)
                                         .I32(1)
                                         .I32(static_cast<std::int32_t>(c.nulls + 2))
                                         .U8(6)
                                         .I32(2)
                                         .Str("s")
                                         .Raw(c.records)
                                         .U8(8)
                                         .U8(8)
                                         .I32(9)
                                         .End()
                                         .data;
        const std::string bytes = Encode(message);
        EXPECT_EQ(bytes, expected) << c.nulls << " nulls";
        // Decoded, the run is one stored entry; written again, the same record.
        const Result<Message> decoded = Reader().Read(bytes);
        ASSERT_TRUE(decoded) << decoded.Description();
        // Index c.nulls is the last null and the next one holds the integer, so a run counted one
        // too short or too long would show here.
        EXPECT_TRUE(decoded->Element(decoded->Root(), c.nulls).IsNull());
        EXPECT_EQ(decoded->Element(decoded->Root(), c.nulls + 1), Value::Int32(9));
        EXPECT_EQ(Encode(*decoded), expected) << c.nulls << " nulls";
    }
}

TEST(NrbfWriter, RefusesGraphsItCannotWriteFaithfully) {
    // An object is present but SetRoot was not called, and the writer does not pick a root itself.
    Message empty;
    empty.AddString("not the root");
    EXPECT_EQ(Writer().Write(empty).Description(), "the message has no root object");

    Message shared;
    const LibraryIndex lib = shared.AddLibrary("Lib");
    const ClassIndex point =
        shared.AddClass("Point", lib, {{"x", TypeSpec::Primitive(PrimitiveType::Int32)}});
    const ClassIndex pair = shared.AddClass(
        "Pair", lib, {{"a", TypeSpec::Class("Point", lib)}, {"b", TypeSpec::Class("Point", lib)}});
    const ObjectIndex root = shared.AddObject(pair);
    // Objects are numbered from 0 in the order they are added: the pair is 0 and this struct is 1,
    // the number the error names.
    const ObjectIndex value = shared.AddStruct(point);
    shared.SetMember(root, "a", Value::Reference(value));
    // The builder accepts the second reference to the same struct; the sharing is reported when
    // the message is written.
    shared.SetMember(root, "b", Value::Reference(value));
    shared.SetRoot(root);
    const Result<std::string> refused = Writer().Write(shared);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.Description(),
              "object 1 of class 'Point' is a struct used in more than one place");
    // One struct per use is the way to write two equal values.
    shared.SetMember(root, "b", Value::Reference(shared.AddStruct(point)));
    EXPECT_TRUE(Writer().Write(shared));
}

TEST(NrbfWriter, GivesTheSameBytesWhenReusedAcrossMessages) {
    const Message first = SaveText::Build(SaveText::Sample("capacity", ".txt"));
    const Message second = SaveText::Build(SaveText::Sample("many", ".txt"));
    Writer writer;
    std::string out;
    ASSERT_TRUE(writer.Write(first, out));
    // The string still holds the first message's bytes, so the write has to replace them rather
    // than append, and ids have to start over.
    ASSERT_TRUE(writer.Write(second, out));
    EXPECT_EQ(out, SaveText::Sample("many", ".dat"));
    ASSERT_TRUE(writer.Write(first, out));
    EXPECT_EQ(out, SaveText::Sample("capacity", ".dat"));
}

TEST(NrbfMessage, TreatsMisuseOfTheBuilderAsAProgrammerError) {
    Message message;
    const LibraryIndex lib = message.AddLibrary("Lib");
    const ClassIndex type = message.AddClass(
        "P", lib, {{"n", TypeSpec::Primitive(PrimitiveType::Int32)}, {"s", TypeSpec::String()}});
    const ObjectIndex object = message.AddObject(type);
    EXPECT_EQ(message.MemberValues(object)[0], Value::Int32(0));
    EXPECT_TRUE(message.MemberValues(object)[1].IsNull());
    // A value must have the member's own type: a Single is not converted to Int32, and a primitive
    // cannot be null.
    EXPECT_THROW(message.SetMember(object, "n", Value::Single(1)), std::invalid_argument);
    EXPECT_THROW(message.SetMember(object, "n", Value::Null()), std::invalid_argument);
    // The member s is declared as a string, so a reference to an object of class P does not fit
    // it.
    EXPECT_THROW(message.SetMember(object, "s", Value::Reference(object)), std::invalid_argument);
    EXPECT_THROW(message.SetMember(object, "missing", Value::Null()), std::out_of_range);
    // P has two members, so 2 is the first index past the end.
    EXPECT_THROW(message.SetMember(object, 2, Value::Null()), std::out_of_range);
    // These two bytes are an overlong encoding of a slash, which is not valid UTF-8.
    EXPECT_THROW(message.AddString("\xC0\xAF"), std::invalid_argument);
    EXPECT_THROW(message.AddDecimal("1e5"), std::invalid_argument);
    EXPECT_THROW(message.AddClass("Q", LibraryIndex{7}, {}), std::out_of_range);
    EXPECT_THROW(message.SetRoot(ObjectIndex{99}), std::out_of_range);
    const ListType list = AddListType(message, "P", lib);
    const Value items[] = {Value::Reference(object), Value::Reference(object)};
    EXPECT_THROW(AddList(message, list, items, 1), std::invalid_argument);
}
