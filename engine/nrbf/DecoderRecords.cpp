// Records: the stream read one record at a time, objects nested inline kept on a stack of
// frames rather than the call stack.
#include "engine/nrbf/Decoder.h"
#include "engine/nrbf/RecordType.h"
#include "engine/nrbf/Wire.h"
#include "engine/text/Utf8.h"

#include <cstdio>
#include <limits>

namespace Engine::Nrbf {

namespace {

// Turns a slot's declared type into a mask of what may fill it. ReadSlot tests an inline record
// against the mask at once and stores the mask with a reference, so that Resolve can make the same
// test when the target is known. An Object slot also takes a typed primitive, while a String slot
// takes a string, a reference to one, or null.
std::uint8_t AllowedRecords(BinaryType type) {
    switch (type) {
    case BinaryType::String:
        return allowString;
    case BinaryType::Object:
        return allowString | allowClass | allowArray | allowPrimitive;
    case BinaryType::SystemClass:
    case BinaryType::Class:
        // A typed array such as "Foo[]" is declared as a class.
        return allowClass | allowArray;
    case BinaryType::ObjectArray:
    case BinaryType::StringArray:
    case BinaryType::PrimitiveArray:
        return allowArray;
    // Primitive lands here because ReadMembers and BeginArray read such values directly, without
    // ReadSlot. A zero mask matches no inline record and no reference target.
    default:
        return 0;
    }
}

} // namespace

// The code is the index into the table, so the names must stay in the order of the numeric record
// codes: 6 gives "BinaryObjectString" and 17, the last, gives "ArraySingleString". From 18 up the
// result is a text with the code in hex.
std::string Reader::Decoder::RecordName(std::uint8_t code) {
    static constexpr const char* names[] = {"SerializationHeaderRecord",
                                            "ClassWithId",
                                            "SystemClassWithMembers",
                                            "ClassWithMembers",
                                            "SystemClassWithMembersAndTypes",
                                            "ClassWithMembersAndTypes",
                                            "BinaryObjectString",
                                            "BinaryArray",
                                            "MemberPrimitiveTyped",
                                            "MemberReference",
                                            "ObjectNull",
                                            "MessageEnd",
                                            "BinaryLibrary",
                                            "ObjectNullMultiple256",
                                            "ObjectNullMultiple",
                                            "ArraySinglePrimitive",
                                            "ArraySingleObject",
                                            "ArraySingleString"};
    if (code < std::size(names)) {
        return names[code];
    }
    char unknown[40];
    std::snprintf(unknown, sizeof unknown, "unknown record type 0x%02X", code);
    return unknown;
}

// Pads to at least two digits: 5 becomes "0x05" and 300 becomes "0x12C". The largest value needs
// ten characters and a terminator, which the buffer holds.
std::string Reader::Decoder::Hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

// Yields an offset and a length into the input, not a copy of the characters. On success the
// position stands just past the text. Errors about the length point at the prefix, errors about
// the content at the bad byte.
bool Reader::Decoder::ReadText(TextRef& text, const char* what) {
    const std::size_t start = at;
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
        if (!Need(1, what)) {
            return false;
        }
        // Each byte carries seven bits of the length, lowest group first, and its high bit says
        // that another byte follows. The bytes AC 02 give 44 + (2 << 7) = 300.
        const std::uint8_t byte = Byte();
        // The fifth byte supplies bits 28 to 30, so it can be at most 0x07. The same test refuses
        // a continuation bit there, which ends the loop after five bytes at the latest and keeps
        // the length below 2^31.
        if (i == 4 && byte > 0x07) {
            return Fail(start, std::string("length prefix of ") + what +
                                   " is longer than 5 bytes or exceeds 2^31-1");
        }
        length |= std::uint32_t{byte & 0x7Fu} << (7 * i);
        if (!(byte & 0x80)) {
            break;
        }
    }
    // Must come before the UTF-8 check, which would otherwise run past the end of the input.
    if (length > Left()) {
        return Fail(start, std::string(what) + " of " + std::to_string(length) +
                               " bytes exceeds the " + std::to_string(Left()) + " bytes left");
    }
    // The result counts from the start of the text, so the position is added to report a place in
    // the stream.
    const std::size_t invalid = Text::FindInvalidUtf8({data + at, length});
    if (invalid != std::string_view::npos) {
        return Fail(at + invalid, std::string(what) + " is not valid UTF-8");
    }
    text = {static_cast<std::uint32_t>(at), length};
    at += length;
    return true;
}

// A width of zero marks the types of variable size, Char and Decimal. What is neither fixed in
// width nor Char is read as Decimal, so the type must be a valid value primitive on entry;
// ReadSlot and ReadObjectRecord test the byte with IsValuePrimitive first.
bool Reader::Decoder::ReadPrimitive(PrimitiveType type, Value& value) {
    const std::size_t width = PrimitiveSize(type);
    if (width > 0) {
        if (!Need(width, "a primitive value")) {
            return false;
        }
        value = LoadPrimitive(type, data + at);
        // The position has not moved yet, so the error points at the offending byte itself.
        if (type == PrimitiveType::Boolean && value.Bits() > 1) {
            return Fail(at, "Boolean byte " + Hex(static_cast<std::uint32_t>(value.Bits())) +
                                " is neither 0 nor 1");
        }
        at += width;
        return true;
    }
    if (type == PrimitiveType::Char) {
        if (!Need(1, "a Char")) {
            return false;
        }
        // A UTF-8 character takes one to four bytes, so the decoder sees four at most, and fewer
        // near the end of the input. A length of zero means that no character could be decoded.
        const Text::Utf8Scalar scalar =
            Text::DecodeUtf8Scalar({data + at, std::min<std::size_t>(4, Left())});
        if (scalar.length == 0) {
            return Fail(at, "Char is not a UTF-8 character");
        }
        // A .NET Char is one UTF-16 code unit. A character such as U+1F600 needs two and cannot be
        // held in one.
        if (scalar.value > 0xFFFF) {
            return Fail(at, "Char lies outside the Basic Multilingual Plane");
        }
        value = Value::Char(scalar.value);
        at += scalar.length;
        return true;
    }
    // Decimal, the only other value primitive: its invariant-culture text.
    TextRef text;
    // Kept because ReadText has already moved past the text by the time its content is tested.
    const std::size_t start = at;
    if (!ReadText(text, "a Decimal")) {
        return false;
    }
    if (!IsDecimalText(View(text))) {
        return Fail(start, "Decimal text is not a decimal number");
    }
    value = Value::Decimal(text);
    decimalsRead = true;
    return true;
}

// Registers an instance of an already known class and reserves its member values. It reads no
// member itself: the frame it pushes makes Run call ReadMembers for them. The position must stand
// at the first member value.
bool Reader::Decoder::BeginClass(std::int32_t id, std::size_t start, std::uint32_t type,
                                 bool asValue, std::uint32_t& object) {
    const Message::ClassEntry& entry = message.classes[type];
    const std::uint32_t count = entry.memberCount;
    // Every member value costs at least one byte of input.
    if (count > Left()) {
        return Fail(start, "the " + std::to_string(count) + " members of class '" +
                               std::string(View(entry.name)) + "' do not fit the " +
                               std::to_string(Left()) + " bytes left");
    }
    if (!Grow(message.objects, 1) || !Grow(message.values, count)) {
        return false;
    }
    // Both indices are taken before anything is appended. The member values form one unbroken
    // block, and objects nested inline append theirs behind it, so member i stays at first + i.
    const auto first = static_cast<std::uint32_t>(message.values.size());
    object = static_cast<std::uint32_t>(message.objects.size());
    message.objects.push_back(
        {id, static_cast<std::uint32_t>(start), ObjectKind::Class, asValue, 0, first, type});
    // Room is there (Grow above): appending in place is cheaper than resize's general path.
    for (std::uint32_t i = 0; i < count; ++i) {
        message.values.emplace_back();
    }
    // Without members the object is already complete and needs no frame.
    if (count == 0) {
        return true;
    }
    // The base points at the first value and the types index at the first member description, so
    // one running offset serves both. With base 10 and three members, the values go to 10, 11 and
    // 12.
    return PushFrame(start, {object, first, 0, count, entry.firstMember, false});
}

// Takes one of three routes. Primitives of fixed width stay in the input, Char and Decimal
// elements are read here to the end, and other elements get a frame for ReadElements. The position
// must stand at the first element.
bool Reader::Decoder::BeginArray(std::int32_t id, std::size_t start, MemberType element,
                                 std::int32_t length, std::uint32_t& object) {
    if (length < 0) {
        return Fail(start, "array length " + std::to_string(length) + " is negative");
    }
    const auto count = static_cast<std::uint32_t>(length);
    if (!Grow(message.objects, 1) || !Grow(message.arrays, 1)) {
        return false;
    }
    const auto arrayIndex = static_cast<std::uint32_t>(message.arrays.size());
    object = static_cast<std::uint32_t>(message.objects.size());
    const std::size_t width = PrimitiveSize(element.primitiveType);
    if (element.binaryType == BinaryType::Primitive && width > 0) {
        // Kept in wire form: nothing to allocate, and the bytes are already checked here.
        if (std::size_t{count} * width > Left()) {
            return Fail(start, "the " + std::to_string(count) + " elements of a " +
                                   std::string(PrimitiveTypeName(element.primitiveType)) +
                                   " array do not fit the " + std::to_string(Left()) +
                                   " bytes left");
        }
        // These bytes bypass ReadPrimitive, which makes this test for single Booleans, so it is
        // repeated here for the whole array.
        if (element.primitiveType == PrimitiveType::Boolean) {
            for (std::uint32_t i = 0; i < count; ++i) {
                if (static_cast<std::uint8_t>(data[at + i]) > 1) {
                    return Fail(at + i, "Boolean byte " +
                                            Hex(static_cast<std::uint8_t>(data[at + i])) +
                                            " is neither 0 nor 1");
                }
            }
        }
        message.arrays.push_back({element, count, count, count});
        // For this kind of array the start index is a byte position in the input, not an index
        // into the values. Code that walks the values by object has to leave such arrays out, as
        // Resolve does when it describes a bad reference.
        message.objects.push_back({id, static_cast<std::uint32_t>(start), ObjectKind::Array, false,
                                   0, static_cast<std::uint32_t>(at), arrayIndex});
        at += std::size_t{count} * width;
        return true;
    }
    if (element.binaryType == BinaryType::Primitive) {
        // Char and Decimal: variable width, one stored value each, at least a byte of input each.
        if (count > Left()) {
            return Fail(start, "the " + std::to_string(count) + " elements of a " +
                                   std::string(PrimitiveTypeName(element.primitiveType)) +
                                   " array do not fit the " + std::to_string(Left()) +
                                   " bytes left");
        }
        if (!Grow(message.values, count)) {
            return false;
        }
        // ReadPrimitive appends nothing to the stored values, so the elements follow one another
        // from this index.
        const auto first = static_cast<std::uint32_t>(message.values.size());
        for (std::uint32_t i = 0; i < count; ++i) {
            Value value;
            if (!ReadPrimitive(element.primitiveType, value)) {
                return false;
            }
            message.values.push_back(value);
        }
        message.arrays.push_back({element, count, count, count});
        message.objects.push_back({id, static_cast<std::uint32_t>(start), ObjectKind::Array, false,
                                   0, first, arrayIndex});
        return true;
    }
    // The length is not compared with the bytes left, because a null run can cover a million
    // elements in five bytes. The entry count, the dense prefix and the start index are
    // provisional until FinishFrame sets them; for an empty array they are already right.
    message.arrays.push_back({element, count, 0, 0});
    message.objects.push_back({id, static_cast<std::uint32_t>(start), ObjectKind::Array, false, 0,
                               static_cast<std::uint32_t>(message.values.size()), arrayIndex});
    if (count == 0) {
        return true;
    }
    // The frame's base is the current top of the scratch stack. Entries from there up belong to
    // this array, those below it to the arrays around it.
    return PushFrame(
        start, {object, static_cast<std::uint32_t>(scratch.size()), 0, count, arrayIndex, true});
}

// Expects the code byte to be consumed already, with start as its position. On success the object
// has its index, but its members or elements may still be waiting in a new frame. Only class
// records use asValue; strings and arrays are stored as not being structs.
bool Reader::Decoder::ReadObjectRecord(std::uint8_t code, std::size_t start, bool asValue,
                                       std::uint32_t& object) {
    std::int32_t id;
    switch (static_cast<RecordType>(code)) {
    case RecordType::ClassWithId: {
        std::int32_t metadataId;
        if (!ReadId(id, "an object id") || !ReadInt32(metadataId, "a metadata id")) {
            return false;
        }
        // Remembers the class found last, so a run of instances of the same class, as in an array
        // of structs, costs one lookup. The index has to be tested too, since any metadata id
        // could equal the initial one.
        if (lastMetadataClass == noIndex || metadataId != lastMetadataId) {
            const auto found = classByMetadataId.find(metadataId);
            if (found == classByMetadataId.end()) {
                return Fail(start, "ClassWithId refers to metadata id " +
                                       std::to_string(metadataId) +
                                       ", which no earlier class record defines");
            }
            lastMetadataId = metadataId;
            lastMetadataClass = found->second;
        }
        return BeginClass(id, start, lastMetadataClass, asValue, object);
    }
    case RecordType::SystemClassWithMembers:
    case RecordType::ClassWithMembers:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes: {
        std::uint32_t type;
        // The order of the calls is the order of the fields in the stream. The class index is
        // filled in before BeginClass uses it, and a failed step stops the rest.
        return ReadId(id, "an object id") && ReadClassMetadata(code, start, id, type) &&
               BeginClass(id, start, type, asValue, object);
    }
    case RecordType::BinaryObjectString: {
        TextRef text;
        if (!ReadId(id, "an object id") || !ReadText(text, "a string") ||
            !Grow(message.objects, 1)) {
            return false;
        }
        object = static_cast<std::uint32_t>(message.objects.size());
        // For a string the last two fields hold the offset and length of its text, not an index
        // into the values and a detail index.
        message.objects.push_back({id, static_cast<std::uint32_t>(start), ObjectKind::String, false,
                                   0, text.offset, text.length});
        return true;
    }
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString: {
        std::int32_t length;
        if (!ReadId(id, "an object id") || !ReadInt32(length, "an array length")) {
            return false;
        }
        MemberType element;
        // These two records carry no element type of their own; the record code alone decides it.
        element.binaryType = code == static_cast<std::uint8_t>(RecordType::ArraySingleObject)
                                 ? BinaryType::Object
                                 : BinaryType::String;
        return BeginArray(id, start, element, length, object);
    }
    case RecordType::ArraySinglePrimitive: {
        std::int32_t length;
        if (!ReadId(id, "an object id") || !ReadInt32(length, "an array length") ||
            !Need(1, "an array's primitive type")) {
            return false;
        }
        const std::uint8_t primitive = Byte();
        // Tested before the byte is used as an element type, because BeginArray and ReadPrimitive
        // rely on a valid one. The byte is already consumed, so the error steps back by one.
        if (!IsValuePrimitive(static_cast<PrimitiveType>(primitive))) {
            return Fail(at - 1, "invalid PrimitiveType " + Hex(primitive) + " of array elements");
        }
        MemberType element;
        element.binaryType = BinaryType::Primitive;
        element.primitiveType = static_cast<PrimitiveType>(primitive);
        return BeginArray(id, start, element, length, object);
    }
    case RecordType::BinaryArray: {
        std::int32_t rank;
        std::int32_t length;
        if (!ReadId(id, "an object id") || !Need(1, "a BinaryArray's kind")) {
            return false;
        }
        const std::uint8_t kind = Byte();
        if (kind != static_cast<std::uint8_t>(BinaryArrayType::Single)) {
            return Fail(at - 1, "BinaryArray kind " + Hex(kind) +
                                    " is not supported (only single-dimensional, zero-based)");
        }
        if (!ReadInt32(rank, "a BinaryArray's rank")) {
            return false;
        }
        if (rank != 1) {
            // The rank has just been read as four bytes, so its position is four back.
            return Fail(at - 4, "BinaryArray rank " + std::to_string(rank) + " is not 1");
        }
        MemberType element;
        // The length stands before the element type in the stream, and the elements follow both.
        return ReadInt32(length, "an array length") && ReadArrayElementType(element) &&
               BeginArray(id, start, element, length, object);
    }
    default:
        // Codes up to 17 have a name and are merely out of place, as in "ObjectNull cannot stand
        // here". For higher codes RecordName already gives the whole message.
        return Fail(start, RecordName(code) + (code <= 17 ? " cannot stand here" : ""));
    }
}

// Returns true both when the class is finished and when a nested frame has to be read first. In
// the second case Run comes back later, and reading resumes at the member that the frame's counter
// points to.
bool Reader::Decoder::ReadMembers() {
    // Members are read here until the class is done or an inline record opens a frame of its own.
    const std::size_t depth = frames.size();
    for (;;) {
        Frame& frame = frames.back();
        if (frame.next == frame.end) {
            frames.pop_back();
            return true;
        }
        const MemberType& type = message.members[frame.types + frame.next].type;
        if (type.binaryType == BinaryType::Primitive) {
            // Most members are numbers of a fixed width, which need no checks beyond the length.
            const std::size_t width = PrimitiveSize(type.primitiveType);
            // Booleans are left out because their byte must be 0 or 1. When too few bytes are
            // left, the slower path below is taken so that ReadPrimitive reports the shortage.
            if (width > 0 && type.primitiveType != PrimitiveType::Boolean && Left() >= width) {
                message.values[frame.base + frame.next++] =
                    LoadPrimitive(type.primitiveType, data + at);
                at += width;
                continue;
            }
            Value value;
            if (!ReadPrimitive(type.primitiveType, value)) {
                return false;
            }
            message.values[frame.base + frame.next++] = value;
            continue;
        }
        if (!ReadSlot(type, false)) {
            return false;
        }
        // A deeper stack means that the slot held an inline object with contents of its own. They
        // come next in the stream, so this class has to wait until that frame is gone.
        if (frames.size() != depth) {
            return true;
        }
    }
}

// Works like ReadMembers, except that one element type serves the whole array and that the
// finished elements must be moved out of the scratch stack by FinishFrame. A null run can advance
// the counter by more than one per slot read.
bool Reader::Decoder::ReadElements() {
    const std::size_t depth = frames.size();
    for (;;) {
        const Frame& frame = frames.back();
        if (frame.next == frame.end) {
            return FinishFrame();
        }
        if (!ReadSlot(message.arrays[frame.types].element, true)) {
            return false;
        }
        if (frames.size() != depth) {
            return true;
        }
    }
}

// Advances the frame by count slots but stores at most one value. ReadSlot has already made sure
// that the run fits the array; for a class member the count is 1.
bool Reader::Decoder::StoreNulls(std::uint32_t frameIndex, std::uint32_t count) {
    Frame& frame = frames[frameIndex];
    frame.next += count;
    if (!frame.isArray) {
        message.values[frame.base + frame.next - 1] = Value::Null();
        return true;
    }
    // Adjacent nulls share one stored run.
    if (scratch.size() > frame.base) {
        Value& last = scratch.back();
        if (last.Kind() == ValueKind::NullRun) {
            // A run of 3 followed by a single null becomes a run of 4. The sum cannot exceed the
            // array's length, since each part was tested against the elements left.
            last = Value::NullRun(last.RunLength() + count);
            return true;
        }
        if (last.IsNull()) {
            last = Value::NullRun(1 + count);
            return true;
        }
    }
    if (!Grow(scratch, 1)) {
        return false;
    }
    scratch.push_back(count == 1 ? Value::Null() : Value::NullRun(count));
    return true;
}

// Reads one record into the next free slot of the top frame. Array entries go to the scratch
// stack, member values straight to their reserved place. The frame is kept by index because
// reading an inline object may push onto the frame stack.
bool Reader::Decoder::ReadSlot(MemberType slot, bool inArray) {
    const auto frameIndex = static_cast<std::uint32_t>(frames.size() - 1);
    const std::uint8_t allowed = AllowedRecords(slot.binaryType);
    const char* where = inArray ? "an array element" : "a member value";
    for (;;) {
        if (!Need(1, where)) {
            return false;
        }
        const std::size_t start = at;
        const std::uint8_t code = Byte();
        std::uint8_t needs = 0;
        switch (static_cast<RecordType>(code)) {
        case RecordType::BinaryLibrary:
            if (!ReadLibrary(start)) {
                return false;
            }
            // A library record fills no slot, so the loop goes on to the next record for the same
            // slot.
            continue;
        case RecordType::ObjectNull:
            return StoreNulls(frameIndex, 1);
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
            if (!inArray) {
                return Fail(start, RecordName(code) + " outside an array");
            }
            std::int32_t count;
            if (code == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256)) {
                if (!Need(1, "a null count")) {
                    return false;
                }
                count = Byte();
            } else if (!ReadInt32(count, "a null count")) {
                return false;
            }
            const Frame& frame = frames[frameIndex];
            // Refuses an empty run and one that goes past the end. With 10 elements of which 7 are
            // read, a run of 3 fits and a run of 4 fails. StoreNulls depends on this test.
            if (count < 1 || static_cast<std::uint32_t>(count) > frame.end - frame.next) {
                return Fail(start, "run of " + std::to_string(count) + " nulls does not fit the " +
                                       std::to_string(frame.end - frame.next) +
                                       " elements left in the array");
            }
            return StoreNulls(frameIndex, static_cast<std::uint32_t>(count));
        }
        case RecordType::MemberReference: {
            std::int32_t id;
            if (!ReadId(id, "a referenced object id")) {
                return false;
            }
            Frame& frame = frames[frameIndex];
            if (frame.isArray) {
                if (!Grow(scratch, 1)) {
                    return false;
                }
                // The target may not have been read yet, so the id is stored together with the
                // kinds that the slot allows. Resolve later replaces it with an object index.
                scratch.push_back(Value::PendingId(id, allowed));
                ++frame.next;
            } else {
                message.values[frame.base + frame.next++] = Value::PendingId(id, allowed);
            }
            return true;
        }
        case RecordType::MemberPrimitiveTyped: {
            if (!(allowed & allowPrimitive)) {
                return Fail(start, "MemberPrimitiveTyped where " + TypeName(slot) + " is declared");
            }
            if (!Need(1, "a primitive type")) {
                return false;
            }
            const std::uint8_t primitive = Byte();
            if (!IsValuePrimitive(static_cast<PrimitiveType>(primitive))) {
                return Fail(at - 1, "invalid PrimitiveType " + Hex(primitive));
            }
            Value value;
            if (!ReadPrimitive(static_cast<PrimitiveType>(primitive), value)) {
                return false;
            }
            Frame& frame = frames[frameIndex];
            if (frame.isArray) {
                if (!Grow(scratch, 1)) {
                    return false;
                }
                scratch.push_back(value);
                ++frame.next;
            } else {
                message.values[frame.base + frame.next++] = value;
            }
            return true;
        }
        case RecordType::BinaryObjectString:
            needs = allowString;
            break;
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
            needs = allowClass;
            break;
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            needs = allowArray;
            break;
        default:
            return Fail(start, RecordName(code) + " where " + where + " is expected");
        }
        // The mask compares kinds alone: an inline class record passes in any slot that allows a
        // class, whatever its class name.
        if (!(allowed & needs)) {
            return Fail(start, RecordName(code) + " where " + TypeName(slot) + " is declared");
        }
        // The slot is claimed before the record is read: an inline record may push a frame
        // and put entries of its own on the scratch stack.
        Frame& frame = frames[frameIndex];
        std::uint32_t slotIndex;
        if (frame.isArray) {
            if (!Grow(scratch, 1)) {
                return false;
            }
            // The placeholder must go in first. An inner array takes the scratch size as its base,
            // and with the slot claimed that base lies above this entry, which FinishFrame then
            // leaves in place.
            slotIndex = static_cast<std::uint32_t>(scratch.size());
            scratch.push_back(Value::Null());
        } else {
            slotIndex = frame.base + frame.next;
        }
        ++frame.next;
        // Copied because the frame reference may no longer be valid once the record below has
        // pushed a frame.
        const bool isArray = frame.isArray;
        std::uint32_t object;
        // A class record standing directly in a slot is a struct, so it is marked as one and
        // Resolve refuses references to it by id.
        if (!ReadObjectRecord(code, start, needs == allowClass, object)) {
            return false;
        }
        (isArray ? scratch[slotIndex] : message.values[slotIndex]) =
            Value::Reference(ObjectIndex{object});
        return true;
    }
}

// Moves a finished array's entries from the scratch stack to the message's values, where they lie
// side by side even if nested objects stored values in between. The frame is copied first because
// it is popped at once.
bool Reader::Decoder::FinishFrame() {
    const Frame frame = frames.back();
    frames.pop_back();
    if (!frame.isArray) {
        return true;
    }
    const std::size_t count = scratch.size() - frame.base;
    if (!Grow(message.values, count)) {
        return false;
    }
    const auto first = static_cast<std::uint32_t>(message.values.size());
    message.values.insert(message.values.end(), scratch.begin() + frame.base, scratch.end());
    // Cuts the stack back to the base, which leaves the entries of the surrounding arrays as they
    // were.
    scratch.resize(frame.base);
    Message::ArrayEntry& array = message.arrays[frame.types];
    array.entryCount = static_cast<std::uint32_t>(count);
    // Counts the entries before the first null run, for which entry index and element index are
    // the same. The elements A, null, null, B are stored as A, a run of 2, B: three entries with a
    // dense prefix of 1. A single null does not end the prefix.
    array.densePrefix = array.entryCount;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (message.values[first + i].Kind() == ValueKind::NullRun) {
            array.densePrefix = i;
            break;
        }
    }
    // Replaces the provisional index from BeginArray, which is out of date if nested objects have
    // added values since.
    message.objects[frame.object].first = first;
    return true;
}

// Reads the header, then alternates between top-level records and the frame on top of the stack
// until MessageEnd, and finally resolves the references. Nesting in the input thus deepens the
// frame stack and not the recursion.
bool Reader::Decoder::Run() {
    // Offsets and lengths are stored in 32 bits, so a larger input could not be addressed.
    if (size > std::numeric_limits<std::uint32_t>::max()) {
        return Fail(0, "input larger than 4 GiB");
    }
    // The allowance grows with the input and has to be set before the first Grow below.
    budget = options.memoryFactor * size + options.memorySlack;
    // One byte for the record code and four Int32 fields make 17, so the reads that follow need no
    // further length test.
    if (!Need(17, "the SerializationHeaderRecord")) {
        return false;
    }
    if (Byte() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
        return Fail(0, "the stream does not start with a SerializationHeaderRecord");
    }
    rootId = Int32();
    Int32(); // the header id, which nothing refers to
    const std::int32_t major = Int32();
    const std::int32_t minor = Int32();
    if (major != 1 || minor != 0) {
        // The major version follows the code byte, the root id and the header id: 1 + 4 + 4 = 9.
        return Fail(9, "format version " + std::to_string(major) + "." + std::to_string(minor) +
                           " is not 1.0");
    }
    // Sized for a save-like graph (about one object per 24 bytes, one value per 16) so that a
    // typical read never regrows; both stay far inside the budget.
    if (!Grow(message.objects, size / 24) || !Grow(message.values, size / 16) ||
        !Grow(frames, options.maxDepth)) {
        return false;
    }
    for (;;) {
        // An empty stack means that no object is half read, so a record may start here. MessageEnd
        // and the top-level objects are accepted in this state only.
        if (frames.empty()) {
            if (at == size) {
                return Fail(at, "input ends before the MessageEnd record");
            }
            const std::size_t start = at;
            const std::uint8_t code = Byte();
            if (code == static_cast<std::uint8_t>(RecordType::MessageEnd)) {
                // Marks the position just past the MessageEnd byte. Anything behind it is not
                // read.
                end = at;
                return Resolve();
            }
            if (code == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
                if (!ReadLibrary(start)) {
                    return false;
                }
                continue;
            }
            std::uint32_t object;
            // Objects at the top level are not structs, so references may point to them. Their
            // index is not needed here, as they are found by id.
            if (!ReadObjectRecord(code, start, false, object)) {
                return false;
            }
            continue;
        }
        if (!(frames.back().isArray ? ReadElements() : ReadMembers())) {
            return false;
        }
    }
}

} // namespace Engine::Nrbf
