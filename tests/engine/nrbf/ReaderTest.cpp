/*
 * Decodes NRBF streams with Reader and checks the resulting Message through the object, class,
 * array and list views. Input is either a sample save paired with a text form of its contents, or
 * a stream put together record by record with StreamBytes. Where the values matter as a whole,
 * SaveText prints the message and the texts are compared; where structure matters, ids, types and
 * object identity are asked for directly. Several tests also pass the message through Writer, so a
 * change to either side's order or numbering can show up here.
 */
#include "engine/nrbf/Reader.h"

#include "engine/nrbf/List.h"
#include "engine/nrbf/ObjectView.h"
#include "engine/nrbf/Writer.h"
#include "tests/engine/nrbf/SaveText.h"
#include "tests/engine/nrbf/StreamBytes.h"

#include <bit>
#include <filesystem>
#include <gtest/gtest.h>

using namespace Engine::Nrbf;
using namespace std::literals;

namespace {

Message Decode(std::string_view bytes) {
    Result<Message> message = Reader().Read(bytes);
    if (!message) {
        ADD_FAILURE() << message.Description();
        return {};
    }
    return std::move(message).Value();
}

} // namespace

// The .txt half of each sample goes through Expected, which drops the lines that only steer Build.
// Floats are printed as bit patterns, so a value that is off by a single bit fails too.
TEST(NrbfReader, DecodesMonoFilesToTheValuesMonoReads) {
    for (const char* shape : SaveText::sampleShapes) {
        const Message message = Decode(SaveText::Sample(shape, ".dat"));
        const Result<std::string> printed = SaveText::Print(message);
        ASSERT_TRUE(printed) << shape << ": " << printed.Description();
        EXPECT_EQ(*printed, SaveText::Expected(SaveText::Sample(shape, ".txt"))) << shape;
    }
}

TEST(NrbfReader, ExposesTheClassesMembersAndTypesMonoWrote) {
    const Message message = Decode(SaveText::Sample("many", ".dat"));
    // One * unwraps a Result. Where a reference may be null, a second * unwraps the optional
    // inside it, as in **cases.GetObject further down.
    const ClassView root = *ObjectView(message, message.Root()).AsClass("SaveData");
    EXPECT_EQ(root.LibraryName(), SaveText::fixtureLibrary);
    EXPECT_EQ(message.Id(root.Index()), 1);

    const char* const memberNames[] = {"savedVersion", "adManagerSaveData", "audioManagerSaveData",
                                       "caseManagerSaveData", "currencyManagerSaveData"};
    // The first entry only keeps the two arrays in step: savedVersion is a float, and the loop
    // skips it before a struct name is needed.
    const char* const structNames[] = {"", "ADManager+ClassSaveData", "AudioManager+ClassSaveData",
                                       "CaseManager+ClassSaveData",
                                       "CurrencyManager+ClassSaveData"};
    ASSERT_EQ(root.MemberCount(), 5u);
    EXPECT_EQ(root.DeclaredType(0).binaryType, BinaryType::Primitive);
    EXPECT_EQ(root.DeclaredType(0).primitiveType, PrimitiveType::Single);
    for (std::uint32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(root.MemberName(i), memberNames[i]);
        if (i == 0) {
            continue;
        }
        const MemberType& type = root.DeclaredType(i);
        EXPECT_EQ(type.binaryType, BinaryType::Class) << memberNames[i];
        EXPECT_EQ(message.Text(type.className), structNames[i]);
        // The member's type carries a library of its own, which must resolve to the same one as
        // the class declaring the member.
        EXPECT_EQ(type.library, message.ClassLibrary(root.Type()));
        // Value types come inline with negative ids, as .NET writes them.
        const ClassView section = *root.GetStruct(memberNames[i], structNames[i]);
        EXPECT_TRUE(message.IsStruct(section.Index()));
        EXPECT_LT(message.Id(section.Index()), 0);
    }
    const ClassView audio = *root.GetStruct("audioManagerSaveData");
    const PrimitiveType audioTypes[] = {PrimitiveType::Boolean, PrimitiveType::Boolean,
                                        PrimitiveType::Single, PrimitiveType::Single};
    for (std::uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(audio.DeclaredType(i).primitiveType, audioTypes[i]);
    }

    const ClassView cases = *root.GetStruct("caseManagerSaveData");
    const ObjectView listObject = **cases.GetObject("casesSaveData");
    const ClassView list = *listObject.AsClass();
    EXPECT_EQ(list.Name(), "System.Collections.Generic.List`1[[CaseSaveData, " +
                               std::string(SaveText::fixtureLibrary) + "]]");
    // The element's library stands only inside the generic name. The list class itself belongs to
    // the system library.
    EXPECT_EQ(message.ClassLibrary(list.Type()), systemLibrary);
    EXPECT_EQ(list.MemberName(0), "_items");
    EXPECT_EQ(list.DeclaredType(0).binaryType, BinaryType::Class);
    EXPECT_EQ(message.Text(list.DeclaredType(0).className), "CaseSaveData[]");
    EXPECT_EQ(list.MemberName(1), "_size");
    EXPECT_EQ(list.MemberName(2), "_version");

    const ListView caseList = *ListView::From(listObject, "CaseSaveData");
    // Adding 60 items one by one to an empty .NET list grows its capacity through 4, 8, 16, 32 and
    // 64 and raises the version once per item: 60 items, 64 slots, version 60.
    EXPECT_EQ(caseList.Count(), 60u);
    EXPECT_EQ(caseList.Capacity(), 64u);
    EXPECT_EQ(caseList.Version(), 60);
    EXPECT_EQ(message.TypeName(caseList.Items().ElementType()), "CaseSaveData");
    const ClassView first = **caseList.ClassAt(0, "CaseSaveData");
    EXPECT_EQ(**first.GetString("uniqueID"), "Q2FzZSBudW1iZXIgMQ==");
    EXPECT_EQ(first.DeclaredType(0).binaryType, BinaryType::String);
    const ClassView skin = **ListView::From(**first.GetObject("skins"), "SkinSaveData")->ClassAt(1);
    EXPECT_EQ(skin.Name(), "SkinSaveData");
    EXPECT_EQ(**skin.GetString("uniqueID"), "U2tpbiAxLzIgfCBGYWN0b3J5IE5ldw==");
    EXPECT_EQ(*skin.GetInt32("amountOwned"), 5);
    EXPECT_EQ(skin.DeclaredType(1).primitiveType, PrimitiveType::Int32);

    // Metadata went out once per class: root, four sections, two lists, two records.
    EXPECT_EQ(message.ClassCount(), 9u);
}

TEST(NrbfReader, KeepsTheIdentityOfSharedObjects) {
    const Message message = Decode(SaveText::Sample("capacity", ".dat"));
    const ClassView root = *ObjectView(message, message.Root()).AsClass();
    const ListView cases =
        *ListView::From(**root.GetStruct("caseManagerSaveData")->GetObject("casesSaveData"));
    ASSERT_EQ(cases.Count(), 5u);
    EXPECT_EQ(cases.Capacity(), 300u);
    // The slots past the count are one ObjectNullMultiple in the file.
    for (std::uint32_t i = 5; i < 300; i += 49) {
        // Looks at slots 5, 54, 103, 152, 201, 250 and 299, which takes in both ends of the run of
        // nulls.
        EXPECT_TRUE(cases.Items().At(i).IsNull()) << i;
    }
    EXPECT_TRUE(cases.Items().At(299).IsNull());
    // Items() is the backing array, bounded by the capacity of 300. The list's own At is bounded
    // by the count, so index 5 is refused there although slot 5 exists.
    EXPECT_THROW(cases.Items().At(300), std::out_of_range);
    EXPECT_THROW(cases.At(5), std::out_of_range);

    const ClassView a = **cases.ClassAt(0);
    const ClassView b = **cases.ClassAt(1);
    // One interned string behind both identifiers; one empty array behind both empty lists.
    EXPECT_EQ(a.Get("uniqueID")->Object(), b.Get("uniqueID")->Object());
    // The two lists are objects of their own, yet both refer to the same empty array. Their own
    // identities must differ while those of their arrays match; a reader that made a new array for
    // each reference would fail here.
    const ListView aSkins = *ListView::From(**a.GetObject("skins"));
    const ListView bSkins = *ListView::From(**b.GetObject("skins"));
    EXPECT_NE(a.Get("skins")->Object(), b.Get("skins")->Object());
    EXPECT_EQ(aSkins.Items().Index(), bSkins.Items().Index());
    EXPECT_EQ(aSkins.Capacity(), 0u);

    const ClassView third = **cases.ClassAt(2);
    // A null string is a success holding an empty optional, not an error, so the Result is
    // unwrapped and the optional tested. The null list of the fourth case below is told apart the
    // same way.
    EXPECT_FALSE(*third.GetString("uniqueID"));
    const ListView thirdSkins = *ListView::From(**third.GetObject("skins"));
    EXPECT_EQ(thirdSkins.Count(), 1u);
    EXPECT_TRUE(thirdSkins.Items().At(1).IsNull());
    EXPECT_TRUE(thirdSkins.Items().At(2).IsNull());
    EXPECT_FALSE(*cases.ClassAt(3)->value().GetObject("skins"));
}

// Regroup only moves whole records behind the root, so the length and the printed text must stay
// the same. The check that the bytes differ keeps the test from passing on a stream that was never
// reordered.
TEST(NrbfReader, ReadsTheObjectsAfterTheRootInAnyOrder) {
    for (const char* shape : SaveText::sampleShapes) {
        const std::string bytes = SaveText::Sample(shape, ".dat");
        const std::string moved = SaveText::Regroup(Decode(bytes), bytes);
        ASSERT_EQ(moved.size(), bytes.size()) << shape;
        EXPECT_NE(moved, bytes) << shape;
        const Result<std::string> printed = SaveText::Print(Decode(moved));
        ASSERT_TRUE(printed) << shape << ": " << printed.Description();
        EXPECT_EQ(*printed, SaveText::Expected(SaveText::Sample(shape, ".txt"))) << shape;
    }
}

TEST(NrbfReader, StopsAtMessageEnd) {
    const std::string bytes = SaveText::Sample("unicode", ".dat");
    // The tail starts with 0x0C, the code of a library record, so a reader that went on past the
    // end record would take it for more input.
    std::string longer = bytes + "\x0C\xFF garbage that is not a record";
    Result<Message> message = Reader().Read(std::move(longer));
    ASSERT_TRUE(message) << message.Description();
    EXPECT_EQ(*SaveText::Print(*message), SaveText::Expected(SaveText::Sample("unicode", ".txt")));
    // Getting the original bytes back shows that nothing of the tail entered the message.
    EXPECT_EQ(*Writer().Write(*message), bytes);
}

// One class record with 19 members: 15 primitives of different types, two primitive arrays, an
// object array and a string array. The format wants all names first, then all type codes, then the
// extra type information, then the values, and the referenced arrays follow as records of their
// own. A member added to one of these runs has to be added to the others at the same position.
TEST(NrbfReader, DecodesEveryPrimitiveTypeAndArrayKind) {
    StreamBytes s;
    s.Header().Library(2, "Lib");
    const char* const names[] = {"b",   "u8",     "c",     "m",       "d",    "i16", "i32",
                                 "i64", "s8",     "f",     "ts",      "dt",   "u16", "u32",
                                 "u64", "shorts", "chars", "objects", "names"};
    // Record 5 is a class with its member types: id 1, the name, then the member count, which must
    // equal the length of names.
    s.U8(5).I32(1).Str("All").I32(19);
    for (const char* name : names) {
        s.Str(name);
    }
    for (int i = 0; i < 15; ++i) {
        s.U8(0);
    }
    // The 15 zeros before this mark primitives. Here 7 is a primitive array, 5 an object array and
    // 6 a string array.
    s.U8(7).U8(7).U8(5).U8(6);
    // The format has no primitive type numbered 4, hence the gap.
    for (std::uint8_t type : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}) {
        s.U8(type);
    }
    // Only the primitive arrays need more than their type code: elements of type 7 (Int16) and 3
    // (Char). The 2 is the id of the class's library.
    s.U8(7).U8(3).I32(2);
    // A Char is stored as UTF-8, so the bytes CE A9 are the one character U+03A9, and a Decimal is
    // stored as text.
    s.U8(1).U8(0xFE).Raw("\xCE\xA9").Str("-12.50").I64(std::bit_cast<std::int64_t>(2.5));
    s.Raw("\x34\x12").I32(-7).I64(-1).U8(0x80).I32(std::bit_cast<std::int32_t>(-0.75f));
    s.I64(600000000).I64(0x48D7FF1A2B3C4D5E).Raw("\xFF\xFF").I32(-1).I64(-2);
    // These point at ids 3 to 6, whose records come later, so the reader has to accept forward
    // references.
    s.U8(9).I32(3).U8(9).I32(4).U8(9).I32(5).U8(9).I32(6);
    // The sv suffix keeps the whole literal; converted from a plain char pointer, it would end at
    // the zero byte.
    s.U8(15).I32(3).I32(2).U8(7).Raw("\x01\x00\xFF\xFF"sv);
    // The length counts characters, not bytes: 2 characters in 3 bytes.
    s.U8(15).I32(4).I32(2).U8(3).Raw("a\xC3\xA9");
    s.U8(16).I32(5).I32(6);
    // Fills the six slots in order: an Int32 42 with its type, the string x as id 7, a null, a
    // reference back to 7, and a run of two nulls.
    s.U8(8).U8(8).I32(42).U8(6).I32(7).Str("x").U8(10).U8(9).I32(7).U8(13).U8(2);
    s.U8(17).I32(6).I32(3).U8(9).I32(7).U8(6).I32(8).Str("y").U8(10);
    s.End();

    const Message message = Decode(s.data);
    const ClassView all = *ObjectView(message, message.Root()).AsClass("All");
    EXPECT_TRUE(*all.GetBoolean("b"));
    EXPECT_EQ(all.GetPrimitive("u8", PrimitiveType::Byte)->AsByte(), 0xFE);
    EXPECT_EQ(all.GetPrimitive("c", PrimitiveType::Char)->AsChar(), U'\u03A9');
    EXPECT_EQ(message.DecimalText(*all.GetPrimitive("m", PrimitiveType::Decimal)), "-12.50");
    EXPECT_EQ(*all.GetDouble("d"), 2.5);
    EXPECT_EQ(all.GetPrimitive("i16", PrimitiveType::Int16)->AsInt16(), 0x1234);
    EXPECT_EQ(*all.GetInt32("i32"), -7);
    EXPECT_EQ(*all.GetInt64("i64"), -1);
    EXPECT_EQ(all.GetPrimitive("s8", PrimitiveType::SByte)->AsSByte(), -128);
    EXPECT_EQ(*all.GetSingle("f"), -0.75f);
    EXPECT_EQ(all.GetPrimitive("ts", PrimitiveType::TimeSpan)->AsInt64(), 600000000);
    EXPECT_EQ(all.GetPrimitive("dt", PrimitiveType::DateTime)->Bits(), 0x48D7FF1A2B3C4D5Eu);
    EXPECT_EQ(all.GetPrimitive("u16", PrimitiveType::UInt16)->AsUInt16(), 0xFFFF);
    EXPECT_EQ(all.GetPrimitive("u32", PrimitiveType::UInt32)->AsUInt32(), 0xFFFFFFFFu);
    EXPECT_EQ(all.GetPrimitive("u64", PrimitiveType::UInt64)->AsUInt64(), 0xFFFFFFFFFFFFFFFEu);

    const ArrayView shorts = **all.GetArray("shorts");
    EXPECT_EQ(shorts.At(0).AsInt16(), 1);
    EXPECT_EQ(shorts.At(1).AsInt16(), -1);
    const ArrayView chars = **all.GetArray("chars");
    EXPECT_EQ(chars.At(1).AsChar(), U'\u00E9');
    const ArrayView objects = **all.GetArray("objects");
    ASSERT_EQ(objects.Length(), 6u);
    EXPECT_EQ(objects.At(0), Value::Int32(42));
    EXPECT_EQ(**objects.StringAt(1), "x");
    EXPECT_TRUE(objects.At(2).IsNull());
    EXPECT_EQ(objects.At(3).Object(), objects.At(1).Object());
    EXPECT_TRUE(objects.At(4).IsNull() && objects.At(5).IsNull());
    const ArrayView strings = **all.GetArray("names");
    EXPECT_EQ(**strings.StringAt(0), "x");
    EXPECT_EQ(**strings.StringAt(1), "y");
    EXPECT_FALSE(*strings.StringAt(2));

    // The stream follows .NET's order and numbering, so the writer reproduces it exactly.
    EXPECT_EQ(*Writer().Write(message), s.data);
}

// Record 3 names a class's members without their types, so the reader takes the types from an
// earlier record that had them. In the first stream both records describe P with a member a, and
// 22 is read as an Int32 just as 11 was. In the second stream the member is called b, so the
// earlier description does not fit, although the class name does.
TEST(NrbfReader, TakesUntypedClassRecordsOnlyForClassesDescribedBefore) {
    StreamBytes s;
    s.Header().Library(2, "Lib");
    s.U8(16).I32(1).I32(2).U8(9).I32(3).U8(9).I32(4);
    s.U8(5).I32(3).Str("P").I32(1).Str("a").U8(0).U8(8).I32(2).I32(11);
    s.U8(3).I32(4).Str("P").I32(1).Str("a").I32(2).I32(22);
    s.End();
    const Message message = Decode(s.data);
    const ArrayView items = *ObjectView(message, message.Root()).AsArray();
    const ClassView typed = **items.ClassAt(0, "P");
    const ClassView untyped = **items.ClassAt(1, "P");
    EXPECT_EQ(typed.Type(), untyped.Type());
    EXPECT_EQ(*typed.GetInt32("a"), 11);
    EXPECT_EQ(*untyped.GetInt32("a"), 22);

    StreamBytes other;
    other.Header().Library(2, "Lib");
    other.U8(16).I32(1).I32(2).U8(9).I32(3).U8(9).I32(4);
    other.U8(5).I32(3).Str("P").I32(1).Str("a").U8(0).U8(8).I32(2).I32(11);
    // Taken before the record is appended, because the error must point at the record's first
    // byte.
    const std::size_t at = other.Size();
    other.U8(3).I32(4).Str("P").I32(1).Str("b").I32(2).I32(22).End();
    const Result<Message> refused = Reader().Read(other.data);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.Description(),
              "class record without member types for 'P', which the message does not describe "
              "with types before at byte " +
                  std::to_string(at));
}

// The message keeps only the text its records refer to; the bytes of an untyped class record's
// member names, which it drops, lie between pieces it keeps.
TEST(NrbfReader, KeepsEveryNameStringAndArrayWhicheverWayTheBytesComeIn) {
    // The five slots hold two P objects, a string, an Int16 array and an array of P, all written
    // inline.
    StreamBytes s;
    s.Header().Library(2, "Lib");
    s.U8(16).I32(1).I32(5);
    s.U8(5).I32(3).Str("P").I32(1).Str("a").U8(0).U8(8).I32(2).I32(11);
    s.U8(3).I32(4).Str("P").I32(1).Str("a").I32(2).I32(22);
    s.U8(6).I32(5).Str("after the untyped record");
    s.U8(15).I32(6).I32(2).U8(7).Raw("\x01\x00\xFF\xFF"sv);
    // Record 7 spells out its shape: single (0), rank 1, length 1, elements of class (4) P from
    // library 2. Its element is a record 1, which gives only its own id 8 and the id 3 of the
    // object whose class description it reuses, then the value 33.
    s.U8(7).I32(7).U8(0).I32(1).I32(1).U8(4).Str("P").I32(2).U8(1).I32(8).I32(3).I32(33);
    s.End();
    // The copy is what gets moved from; s.data must stay intact because the other read takes a
    // view of it.
    std::string moved = s.data;
    const Result<Message> fromView = Reader().Read(std::string_view(s.data));
    const Result<Message> fromMoved = Reader().Read(std::move(moved));
    for (const Result<Message>* message : {&fromView, &fromMoved}) {
        ASSERT_TRUE(*message) << message->Description();
        const ArrayView items = *ObjectView(**message, (*message)->Root()).AsArray();
        EXPECT_EQ((*items.ClassAt(0, "P"))->LibraryName(), "Lib");
        EXPECT_EQ(*(*items.ClassAt(0, "P"))->GetInt32("a"), 11);
        EXPECT_EQ(*(*items.ClassAt(1, "P"))->GetInt32("a"), 22);
        EXPECT_EQ(**items.StringAt(2), "after the untyped record");
        const ArrayView shorts = *ObjectView(**message, items.At(3).Object()).AsArray();
        EXPECT_EQ(shorts.At(0).AsInt16(), 1);
        EXPECT_EQ(shorts.At(1).AsInt16(), -1);
        const ArrayView typed = *ObjectView(**message, items.At(4).Object()).AsArray();
        EXPECT_EQ((*message)->TypeName(typed.ElementType()), "P");
        EXPECT_EQ(*(*typed.ClassAt(0, "P"))->GetInt32("a"), 33);
    }
    EXPECT_EQ(*Writer().Write(*fromView), *Writer().Write(*fromMoved));
}

TEST(NrbfReader, DecodesALargeSaveOfEmptyIdentifiersWithinTheDefaultBudget) {
    // The least input per object a save can have: the budget must not refuse it.
    std::string text = "version 3F800000\nad 0 0\naudio 1 1 3F800000 3F800000\n"
                       "currency 00000000\ncases 100\n";
    // Makes 10,000 skins in 100 cases. There is no intern line, so each empty identifier becomes a
    // string object of its own.
    for (int c = 0; c < 100; ++c) {
        text += "case 100 \"\"\n";
        for (int s = 0; s < 100; ++s) {
            text += "skin 1 \"\"\n";
        }
    }
    const Result<std::string> bytes = Writer().Write(SaveText::Build(text));
    ASSERT_TRUE(bytes) << bytes.Description();
    const Result<Message> message = Reader().Read(*bytes);
    ASSERT_TRUE(message) << message.Description();
    EXPECT_EQ(*SaveText::Print(*message), SaveText::Expected(text));
}

TEST(NrbfReader, FailsCleanlyOnEveryTruncationAndCorruptionOfAMonoFile) {
    const std::string bytes = SaveText::Sample("capacity", ".dat");
    // The end record is the last byte, so even the longest prefix, one byte short, has to be
    // refused.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        const Result<Message> message = Reader().Read(std::string_view(bytes).substr(0, size));
        ASSERT_FALSE(message) << "prefix " << size;
        EXPECT_NE(message.Description().find("at byte"), std::string::npos)
            << message.Description();
    }
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        // The masks flip the lowest bit, the highest bit and the whole byte. For example 0x0B ^
        // 0x01 is 0x0A, which turns the end record into a null record.
        for (const std::uint8_t flip : {0x01, 0x80, 0xFF}) {
            std::string damaged = bytes;
            damaged[at] = static_cast<char>(damaged[at] ^ flip);
            const Result<Message> message = Reader().Read(damaged);
            // Damage inside a number or a text can leave a well-formed stream, so decoding is
            // allowed to succeed.
            if (!message) {
                EXPECT_FALSE(message.Description().empty());
                continue;
            }
            // Whatever still decodes is a consistent graph the writer can encode again.
            const Result<std::string> again = Writer().Write(*message);
            ASSERT_TRUE(again) << "byte " << at << ": " << again.Description();
            EXPECT_TRUE(Reader().Read(*again)) << "byte " << at;
        }
    }
}
