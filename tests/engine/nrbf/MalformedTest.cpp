/*
 * Feeds the NRBF reader streams that are broken on purpose and checks that it refuses them with
 * the right description. Cases builds a table: a row starts from an empty StreamBytes, from Typed
 * or from WithObjectMember, appends raw record bytes up to the defect and gives the text that the
 * error must contain, often with a byte offset. The first test runs the whole table. The second
 * covers the memory budget, with a real file under a tight limit and a tiny input that declares a
 * huge array. The offsets are counted by hand, so changing a shared prefix shifts the numbers
 * expected by the rows built on it.
 */
#include "engine/nrbf/Reader.h"
#include "tests/engine/nrbf/SaveText.h"
#include "tests/engine/nrbf/StreamBytes.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace Engine::Nrbf;
using namespace std::literals;

namespace {

// One row of the table. The name only labels a failure. The expected text is searched for inside
// the description, so a row may leave out the offset or the end of the message.
struct Malformed {
    std::string name;
    std::string bytes;
    std::string expected; // the whole description, or a part of it
};

// Builds the ending of an error that is tied to a stream position. Offsets count from 0, so the
// record right behind the 17-byte header is at byte 17.
std::string At(std::size_t offset) {
    return " at byte " + std::to_string(offset);
}

// Header, library 2 and the root's class record "P" { int a; string s; } up to its values.
StreamBytes Typed(std::int32_t root = 1) {
    // This prefix is 48 bytes long: 17 for the header, 9 for the library and 22 for the class
    // record. A first value I32(7) takes bytes 48 to 51, which puts the next record at 52, the
    // number the duplicate id case expects.
    StreamBytes s;
    s.Header(root).Library(2, "Lib");
    // After the names comes one BinaryType per member (0 primitive, 1 string), then the extra type
    // data, which is PrimitiveType 8 (Int32) for 'a' and nothing for 's', and last the library id.
    s.U8(5).I32(1).Str("P").I32(2).Str("a").Str("s").U8(0).U8(1).U8(8).I32(2);
    return s;
}

// The root's class record "O" { object o; } up to its value.
StreamBytes WithObjectMember() {
    // The value begins at byte 44: 17 for the header, 9 for the library, 18 for the class record.
    // A boxed primitive spends two more bytes on its record type and PrimitiveType, so its payload
    // is at 46.
    StreamBytes s;
    s.Header().Library(2, "Lib");
    s.U8(5).I32(1).Str("O").I32(1).Str("o").U8(2).I32(2);
    return s;
}

std::vector<Malformed> Cases() {
    std::vector<Malformed> cases;
    // Copies the bytes out of the stream, so a chained temporary and a named local can both be
    // passed.
    const auto add = [&](std::string name, const StreamBytes& s, std::string expected) {
        cases.push_back({std::move(name), s.data, std::move(expected)});
    };
    add("empty input", StreamBytes{},
        "input ends inside the SerializationHeaderRecord (17 bytes needed, 0 left) at byte 0");
    add("no header", StreamBytes{}.Library(2, "not a header at all"),
        "the stream does not start with a SerializationHeaderRecord at byte 0");
    // The major version follows the type byte and two 4-byte ids, hence offset 9.
    add("version 2.0", StreamBytes{}.U8(0).I32(1).I32(-1).I32(2).I32(0),
        "format version 2.0 is not 1.0 at byte 9");
    add("unknown record", StreamBytes{}.Header().U8(0x2A), "unknown record type 0x2A" + At(17));
    add("remoting record", StreamBytes{}.Header().U8(21), "unknown record type 0x15" + At(17));
    add("second header", StreamBytes{}.Header().Header(),
        "SerializationHeaderRecord cannot stand here" + At(17));
    add("reference at the top level", StreamBytes{}.Header().U8(9).I32(1),
        "MemberReference cannot stand here" + At(17));
    add("null at the top level", StreamBytes{}.Header().U8(10), "ObjectNull cannot stand here");
    add("no MessageEnd", StreamBytes{}.Header().U8(6).I32(1).Str("x"),
        "input ends before the MessageEnd record" + At(24));
    add("string longer than the input", StreamBytes{}.Header().U8(6).I32(1).U8(10).Raw("abc"),
        "a string of 10 bytes exceeds the 3 bytes left" + At(22));
    // A length is stored seven bits per byte, low bits first, and a set top bit means that more
    // follow. Five bytes already hold 35 bits, so a fifth byte that still has its top bit set is
    // refused.
    add("six-byte length prefix",
        StreamBytes{}.Header().U8(6).I32(1).Raw("\x80\x80\x80\x80\x80\x01"sv),
        "length prefix of a string is longer than 5 bytes or exceeds 2^31-1" + At(22));
    // Four bytes of 0xFF give 28 one bits and 0x08 adds 8 * 2^28. The length is 2415919103, which
    // fits in five bytes but is above 2147483647.
    add("length prefix above 2^31-1",
        StreamBytes{}.Header().U8(6).I32(1).Raw("\xFF\xFF\xFF\xFF\x08"sv),
        "length prefix of a string is longer than 5 bytes or exceeds 2^31-1" + At(22));
    add("length prefix cut off", StreamBytes{}.Header().U8(6).I32(1).U8(0x80),
        "input ends inside a string (1 bytes needed, 0 left)" + At(23));
    // C0 AF would be a two-byte form of '/', which UTF-8 forbids. The text starts at 23, behind
    // its length byte, and the error names the first bad byte at 25, not the start of the string.
    add("overlong UTF-8", StreamBytes{}.Header().U8(6).I32(1).Str("ab\xC0\xAF").End(),
        "a string is not valid UTF-8" + At(25));
    // ED A0 80 would encode U+D800, a surrogate, which is no character of its own.
    add("UTF-8 surrogate", StreamBytes{}.Header().U8(6).I32(1).Str("\xED\xA0\x80").End(),
        "a string is not valid UTF-8" + At(23));
    // F4 90 80 80 would be U+110000, one past the last code point.
    add("UTF-8 above U+10FFFF", StreamBytes{}.Header().U8(6).I32(1).Str("\xF4\x90\x80\x80").End(),
        "a string is not valid UTF-8" + At(23));
    add("UTF-8 cut off", StreamBytes{}.Header().U8(6).I32(1).Str("ok\xE2\x82").End(),
        "a string is not valid UTF-8" + At(25));
    add("bad UTF-8 in a class name",
        StreamBytes{}.Header().Library(2, "L").U8(5).I32(1).Str("\xFF"),
        "a class name is not valid UTF-8");
    add("object id 0", StreamBytes{}.Header().U8(6).I32(0).Str("x").End(),
        "an object id is 0" + At(18));
    add("negative member count",
        StreamBytes{}.Header().Library(2, "L").U8(5).I32(1).Str("P").I32(-1),
        "member count -1 of class 'P' does not fit the 0 bytes left" + At(31));
    // Only Str("a") follows the count, a length byte and one letter, hence 2 bytes left.
    add("member count beyond the input",
        StreamBytes{}.Header().Library(2, "L").U8(5).I32(1).Str("P").I32(1000).Str("a"),
        "member count 1000 of class 'P' does not fit the 2 bytes left");
    add("unknown BinaryType",
        StreamBytes{}.Header().Library(2, "L").U8(5).I32(1).Str("P").I32(1).Str("a").U8(8),
        "unknown BinaryType 0x08" + At(37));
    add("unused PrimitiveType 4",
        StreamBytes{}.Header().Library(2, "L").U8(5).I32(1).Str("P").I32(1).Str("a").U8(0).U8(4),
        "invalid PrimitiveType 0x04 for member 'a'" + At(38));
    add("String as a PrimitiveType",
        StreamBytes{}.Header().Library(2, "L").U8(5).I32(1).Str("P").I32(1).Str("a").U8(0).U8(18),
        "invalid PrimitiveType 0x12 for member 'a'");
    add("undefined library", StreamBytes{}.Header().U8(5).I32(1).Str("P").I32(0).I32(9),
        "library id 9 is not defined before its use" + At(28));
    add("library defined twice", StreamBytes{}.Header().Library(2, "L").Library(2, "M"),
        "library id 2 is defined twice" + At(24));
    // A primitive member is stored bare, with no record type in front, so the last byte is the
    // Boolean itself. The header and library take 24 bytes and the class record 19, which puts it
    // at 43.
    add("Boolean byte 2",
        StreamBytes{}
            .Header()
            .Library(2, "L")
            .U8(5)
            .I32(1)
            .Str("B")
            .I32(1)
            .Str("b")
            .U8(0)
            .U8(1)
            .I32(2)
            .U8(2),
        "Boolean byte 0x02 is neither 0 nor 1" + At(43));
    // The sv suffix keeps the zero byte in the literal; taken as a C string it would end after 07.
    add("member value cut off", Typed().Raw("\x07\x00"sv),
        "input ends inside a primitive value (4 bytes needed, 2 left)");
    add("MessageEnd in place of a member", Typed().I32(7).End(),
        "MessageEnd where a member value is expected");
    add("null run in a member", Typed().I32(7).U8(13).U8(1),
        "ObjectNullMultiple256 outside an array");
    add("boxed primitive where a String is declared", Typed().I32(7).U8(8).U8(8).I32(1),
        "MemberPrimitiveTyped where String is declared");
    add("class record where a String is declared", Typed().I32(7).U8(1).I32(3).I32(1),
        "ClassWithId where String is declared");
    add("string where a class is declared",
        StreamBytes{}
            .Header()
            .Library(2, "L")
            .U8(5)
            .I32(1)
            .Str("P")
            .I32(1)
            .Str("q")
            .U8(4)
            .Str("Q")
            .I32(2)
            .I32(2)
            .U8(6)
            .I32(3)
            .Str("x"),
        "BinaryObjectString where Q is declared");
    // References may point forward, so this one can be judged only when the message is complete.
    // The description therefore names the member and the record that hold the reference.
    add("reference to an undefined object", Typed().I32(7).U8(9).I32(99).End(),
        "member 's' (String) of object id 1 (record at byte 26) refers to object id 99, which the "
        "message "
        "does not define");
    add("String member referring to an array",
        Typed().I32(7).U8(9).I32(3).U8(16).I32(3).I32(0).End(),
        "member 's' (String) of object id 1 (record at byte 26) refers to object id 3, an array, "
        "which its "
        "declared type does not allow");
    add("object id defined twice", Typed().I32(7).U8(6).I32(1).Str("x").End(),
        "object id 1 is defined twice, by the records at bytes 26 and 52");
    add("ClassWithId without earlier metadata", StreamBytes{}.Header().U8(1).I32(1).I32(5).End(),
        "ClassWithId refers to metadata id 5, which no earlier class record defines" + At(17));
    // Typed(7) changes only the root id in the header, while the class record keeps id 1. The
    // error points at byte 1, where the header stores the root id.
    add("root not in the message", Typed(7).I32(7).U8(10).End(),
        "the root object id 7 is not in the message" + At(1));
    // Object -5 does exist here, but only as the inline value of member 'x' of object 1, so it
    // cannot serve as the root.
    add("root inside another record",
        StreamBytes{}
            .Header(-5)
            .Library(2, "L")
            .U8(5)
            .I32(1)
            .Str("O")
            .I32(1)
            .Str("x")
            .U8(2)
            .I32(2)
            .U8(5)
            .I32(-5)
            .Str("S")
            .I32(0)
            .I32(2)
            .End(),
        "the root object id -5 is a struct written inline in another record" + At(1));
    add("negative array length", StreamBytes{}.Header().U8(16).I32(1).I32(-1),
        "array length -1 is negative" + At(17));
    // 1000 Int32 elements need 4000 bytes and 4 are left. The offset is that of the array record,
    // not of the first missing element.
    add("primitive array beyond the input",
        StreamBytes{}.Header().U8(15).I32(1).I32(1000).U8(8).I32(1),
        "the 1000 elements of a Int32 array do not fit the 4 bytes left" + At(17));
    // A Char takes at least one byte in UTF-8, so three of them cannot fit in two bytes whatever
    // they are.
    add("Char array beyond the input", StreamBytes{}.Header().U8(15).I32(1).I32(3).U8(3).Raw("ab"),
        "the 3 elements of a Char array do not fit the 2 bytes left");
    add("invalid array PrimitiveType", StreamBytes{}.Header().U8(15).I32(1).I32(1).U8(17),
        "invalid PrimitiveType 0x11 of array elements" + At(26));
    add("BinaryArray of rank 2",
        StreamBytes{}.Header().U8(7).I32(1).U8(0).I32(2).I32(1).I32(1).U8(2),
        "BinaryArray rank 2 is not 1" + At(23));
    add("jagged BinaryArray", StreamBytes{}.Header().U8(7).I32(1).U8(1).I32(1),
        "BinaryArray kind 0x01 is not supported (only single-dimensional, zero-based)" + At(22));
    add("null run longer than the array", StreamBytes{}.Header().U8(16).I32(1).I32(3).U8(13).U8(5),
        "run of 5 nulls does not fit the 3 elements left in the array" + At(26));
    // The single null fills one of the three slots. A run is measured against the slots still
    // open, here 2, and not against the declared length.
    add("null run after elements", StreamBytes{}.Header().U8(16).I32(1).I32(3).U8(10).U8(14).I32(3),
        "run of 3 nulls does not fit the 2 elements left in the array" + At(27));
    add("empty null run", StreamBytes{}.Header().U8(16).I32(1).I32(3).U8(13).U8(0),
        "run of 0 nulls does not fit");
    add("array element cut off", StreamBytes{}.Header().U8(16).I32(1).I32(2).U8(10),
        "input ends inside an array element (1 bytes needed, 0 left)" + At(27));
    // These four bytes are valid UTF-8 for U+1F600, but a .NET Char is one UTF-16 unit and this
    // character needs two.
    add("Char beyond the Basic Multilingual Plane",
        WithObjectMember().U8(8).U8(3).Raw("\xF0\x9F\x98\x80").End(),
        "Char lies outside the Basic Multilingual Plane" + At(46));
    add("Char that is not UTF-8", WithObjectMember().U8(8).U8(3).Raw("\xC3\x28").End(),
        "Char is not a UTF-8 character" + At(46));
    add("Decimal that is not a number", WithObjectMember().U8(8).U8(5).Str("1e5").End(),
        "Decimal text is not a decimal number" + At(46));
    // Record type 3 names the members without their types, so the layout of the values is unknown
    // unless an earlier record described the class.
    add("untyped class never described",
        StreamBytes{}.Header().Library(2, "L").U8(3).I32(1).Str("Q").I32(1).Str("a").I32(2),
        "class record without member types for 'Q', which the message does not describe with "
        "types before" +
            At(24));
    // Member 'x' holds struct -5 inline and 'y' then refers to it. The id is defined, yet a struct
    // is part of its holder and cannot be shared by reference.
    add("reference to an inline struct",
        StreamBytes{}
            .Header()
            .Library(2, "L")
            .U8(5)
            .I32(1)
            .Str("O")
            .I32(2)
            .Str("x")
            .Str("y")
            .U8(2)
            .U8(2)
            .I32(2)
            .U8(5)
            .I32(-5)
            .Str("S")
            .I32(0)
            .I32(2)
            .U8(9)
            .I32(-5)
            .End(),
        "member 'y' (Object) of object id 1 (record at byte 24) refers to object id -5, a struct "
        "written "
        "inline elsewhere");
    {
        // Structs inside structs, one level past the limit.
        StreamBytes s;
        s.Header().Library(2, "L");
        for (int depth = 0; depth < 65; ++depth) {
            if (depth == 0) {
                // Only the outermost record carries metadata. The ones inside are ClassWithId
                // records (type 1) that reuse it by naming object id 1.
                s.U8(5).I32(1).Str("N").I32(1).Str("o").U8(2).I32(2);
            } else {
                // The ids run from -11 to -74: distinct, and negative as for structs written
                // inline.
                s.U8(1).I32(-depth - 10).I32(1);
            }
        }
        // A ClassWithId record is 9 bytes before its value: type, id and metadata id. Stepping
        // back 9 bytes finds the start of the 65th record, the first one past the limit of 64.
        const std::size_t deepest = s.Size() - 9;
        for (int i = 0; i < 66; ++i) {
            s.U8(10);
        }
        add("structs nested too deep", s.End(), "records nest deeper than 64" + At(deepest));
    }
    return cases;
}

} // namespace

TEST(NrbfMalformed, EveryMalformedInputFailsWithADescription) {
    for (const Malformed& c : Cases()) {
        const Result<Message> message = Reader().Read(c.bytes);
        if (message) {
            // A decoded message has no error to compare, so the row is reported and the loop goes
            // on to the remaining ones.
            ADD_FAILURE() << c.name << ": decoded";
            continue;
        }
        EXPECT_NE(message.Description().find(c.expected), std::string::npos)
            << c.name << "\n  got:      " << message.Description()
            << "\n  expected: " << c.expected;
    }
}

TEST(NrbfMalformed, RefusesWhatWouldExceedTheMemoryBudget) {
    const std::string bytes =
        SaveText::ReadFile(std::filesystem::path(CASEROLL_TEST_DATA_DIR) / "nrbf" / "many.dat");
    // The same bytes must decode with the default options first, or the refusal below could have
    // another cause.
    ASSERT_TRUE(Reader().Read(bytes));
    ReaderOptions tight;
    // With factor 1 and no slack the budget equals the size of the input, which is the number the
    // expected text contains.
    tight.memoryFactor = 1;
    tight.memorySlack = 0;
    const Result<Message> message = Reader(tight).Read(bytes);
    ASSERT_FALSE(message);
    EXPECT_NE(message.Description().find("decoding needs more than its memory budget of " +
                                         std::to_string(bytes.size()) + " bytes"),
              std::string::npos)
        << message.Description();

    // A null run stands for many elements in few bytes; the reader stores it as one entry, well
    // inside the budget of a 31-byte input.
    StreamBytes runs;
    // Record type 14 stores its count in 32 bits, so five bytes fill all 2147483647 slots. The run
    // is exactly as long as the array; one more would be refused.
    runs.Header().U8(16).I32(1).I32(0x7FFFFFFF).U8(14).I32(0x7FFFFFFF).End();
    const Result<Message> huge = Reader().Read(runs.data);
    ASSERT_TRUE(huge) << huge.Description();
    EXPECT_EQ(huge->ArrayLength(huge->Root()), 0x7FFFFFFFu);
    // This is the last valid index, one below the length.
    EXPECT_TRUE(huge->Element(huge->Root(), 0x7FFFFFFE).IsNull());
}
