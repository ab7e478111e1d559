#include "engine/nrbf/Reader.h"

#include "engine/nrbf/RecordType.h"
#include "engine/nrbf/Wire.h"
#include "engine/text/Utf8.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <utility>
#include <vector>

namespace Engine::Nrbf {

namespace {

constexpr std::uint32_t noIndex = 0xFFFFFFFFu;
// What a node of the reader's small maps costs, for the memory budget.
constexpr std::size_t mapNodeBytes = 64;

// Which records may stand where a value of a declared type is expected.
enum : std::uint8_t {
    allowString = 1,
    allowClass = 2,
    allowArray = 4,
    allowPrimitive = 8,
};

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
    default:
        return 0;
    }
}

std::uint8_t KindBit(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::String:
        return allowString;
    case ObjectKind::Class:
        return allowClass;
    case ObjectKind::Array:
        return allowArray;
    }
    return 0;
}

std::string_view KindName(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::Class:
        return "a class instance";
    case ObjectKind::String:
        return "a string";
    case ObjectKind::Array:
        return "an array";
    }
    return "?";
}

std::string RecordName(std::uint8_t code) {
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

std::string Hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

struct Frame {
    std::uint32_t object;
    std::uint32_t base;  // class: its first value; array: its first entry in the scratch stack
    std::uint32_t next;  // member index, or logical element position
    std::uint32_t end;   // member count, or array length
    std::uint32_t types; // class: its first member; array: its array index
    bool isArray;
};

} // namespace

class Reader::Decoder {
public:
    Decoder(std::string_view input, const ReaderOptions& options)
        : data(input.data()), size(input.size()), options(options) {}

    bool Run();
    bool AdoptText(std::string_view input);
    bool AdoptText(std::string&& input);

    Message message;
    Error error;

private:
    [[gnu::cold, gnu::noinline]] bool Fail(std::size_t offset, std::string what) {
        error.description = std::move(what) + " at byte " + std::to_string(offset);
        return false;
    }
    [[gnu::cold, gnu::noinline]] bool FailPlain(std::string what) {
        error.description = std::move(what);
        return false;
    }
    [[gnu::cold, gnu::noinline]] bool OverBudget() {
        return Fail(at, "decoding needs more than its memory budget of " + std::to_string(budget) +
                            " bytes");
    }

    template <class T> bool Grow(std::vector<T>& vector, std::size_t extra) {
        const std::size_t needed = vector.size() + extra;
        return needed <= vector.capacity() || GrowSlow(vector, needed);
    }
    template <class T> [[gnu::noinline]] bool GrowSlow(std::vector<T>& vector, std::size_t needed) {
        std::size_t capacity = std::max({needed, vector.capacity() * 2, std::size_t{16}});
        // While the elements move, the old block and the new one are both alive.
        if (allocated + capacity * sizeof(T) > budget) {
            capacity = needed;
            if (allocated + capacity * sizeof(T) > budget) {
                return OverBudget();
            }
        }
        const std::size_t old = vector.capacity() * sizeof(T);
        vector.reserve(capacity);
        allocated += vector.capacity() * sizeof(T) - old;
        return true;
    }
    bool Charge(std::size_t bytes) {
        allocated += bytes;
        return allocated <= budget || OverBudget();
    }

    std::size_t Left() const { return size - at; }
    bool Need(std::size_t count, const char* what) {
        return Left() >= count || Truncated(count, what);
    }
    [[gnu::cold, gnu::noinline]] bool Truncated(std::size_t count, const char* what) {
        return Fail(at, std::string("input ends inside ") + what + " (" + std::to_string(count) +
                            " bytes needed, " + std::to_string(Left()) + " left)");
    }
    std::uint8_t Byte() { return static_cast<std::uint8_t>(data[at++]); }
    std::int32_t Int32() {
        std::int32_t value;
        std::memcpy(&value, data + at, 4);
        at += 4;
        return value;
    }
    bool ReadInt32(std::int32_t& value, const char* what) {
        if (!Need(4, what)) {
            return false;
        }
        value = Int32();
        return true;
    }
    bool ReadId(std::int32_t& id, const char* what) {
        if (!ReadInt32(id, what)) {
            return false;
        }
        return id != 0 || Fail(at - 4, std::string(what) + " is 0");
    }
    std::string_view View(TextRef text) const { return {data + text.offset, text.length}; }
    std::string TypeName(const MemberType& type) const {
        const bool named =
            type.binaryType == BinaryType::SystemClass || type.binaryType == BinaryType::Class;
        return Message::DescribeType(type, named ? View(type.className) : std::string_view{});
    }

    bool ReadText(TextRef& text, const char* what);
    bool ReadPrimitive(PrimitiveType type, Value& value);
    bool ReadLibrary(std::size_t start);
    bool ReadObjectRecord(std::uint8_t code, std::size_t start, bool asValue,
                          std::uint32_t& object);
    bool ReadClassMetadata(std::uint8_t code, std::size_t start, std::int32_t id,
                           std::uint32_t& type);
    bool FindDescribedClass(std::size_t start, TextRef name, LibraryIndex library,
                            std::uint32_t firstMember, std::uint32_t count, std::uint32_t& type);
    bool BeginClass(std::int32_t id, std::size_t start, std::uint32_t type, bool asValue,
                    std::uint32_t& object);
    bool BeginArray(std::int32_t id, std::size_t start, MemberType element, std::int32_t length,
                    std::uint32_t& object);
    bool ReadArrayElementType(MemberType& element);
    bool PushFrame(std::size_t start, const Frame& frame) {
        if (frames.size() >= options.maxDepth) [[unlikely]] {
            return Fail(start, "records nest deeper than " + std::to_string(options.maxDepth));
        }
        frames.push_back(frame);
        return true;
    }
    bool ReadMembers();
    bool ReadElements();
    bool ReadSlot(MemberType slot, bool inArray);
    bool StoreNulls(std::uint32_t frameIndex, std::uint32_t count);
    bool FinishFrame();
    bool LibraryOf(std::int32_t id, std::size_t start, LibraryIndex& library);
    bool Resolve();

    const char* data;
    std::size_t size;
    std::size_t at = 0;
    std::size_t end = 0;
    std::size_t budget = 0;
    std::size_t allocated = 0;
    const ReaderOptions& options;
    std::int32_t rootId = 0;
    std::vector<Frame> frames;
    std::vector<Value> scratch; // entries of the arrays being read, innermost last
    std::map<std::int32_t, std::uint32_t> libraryById;
    std::map<std::int32_t, std::uint32_t> classByMetadataId;
    std::int32_t lastMetadataId = 0; // most ClassWithId records repeat the previous metadata id
    std::uint32_t lastMetadataClass = noIndex;
    std::multimap<std::string_view, std::uint32_t> describedClasses; // built on first use
    bool describedIndexed = false;
};

bool Reader::Decoder::ReadText(TextRef& text, const char* what) {
    const std::size_t start = at;
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
        if (!Need(1, what)) {
            return false;
        }
        const std::uint8_t byte = Byte();
        if (i == 4 && byte > 0x07) {
            return Fail(start, std::string("length prefix of ") + what +
                                   " is longer than 5 bytes or exceeds 2^31-1");
        }
        length |= std::uint32_t{byte & 0x7Fu} << (7 * i);
        if (!(byte & 0x80)) {
            break;
        }
    }
    if (length > Left()) {
        return Fail(start, std::string(what) + " of " + std::to_string(length) +
                               " bytes exceeds the " + std::to_string(Left()) + " bytes left");
    }
    const std::size_t invalid = Text::FindInvalidUtf8({data + at, length});
    if (invalid != std::string_view::npos) {
        return Fail(at + invalid, std::string(what) + " is not valid UTF-8");
    }
    text = {static_cast<std::uint32_t>(at), length};
    at += length;
    return true;
}

bool Reader::Decoder::ReadPrimitive(PrimitiveType type, Value& value) {
    const std::size_t width = PrimitiveSize(type);
    if (width > 0) {
        if (!Need(width, "a primitive value")) {
            return false;
        }
        value = LoadPrimitive(type, data + at);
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
        const Text::Utf8Scalar scalar =
            Text::DecodeUtf8Scalar({data + at, std::min<std::size_t>(4, Left())});
        if (scalar.length == 0) {
            return Fail(at, "Char is not a UTF-8 character");
        }
        if (scalar.value > 0xFFFF) {
            return Fail(at, "Char lies outside the Basic Multilingual Plane");
        }
        value = Value::Char(scalar.value);
        at += scalar.length;
        return true;
    }
    // Decimal, the only other value primitive: its invariant-culture text.
    TextRef text;
    const std::size_t start = at;
    if (!ReadText(text, "a Decimal")) {
        return false;
    }
    if (!IsDecimalText(View(text))) {
        return Fail(start, "Decimal text is not a decimal number");
    }
    value = Value::Decimal(text);
    return true;
}

bool Reader::Decoder::LibraryOf(std::int32_t id, std::size_t start, LibraryIndex& library) {
    const auto found = libraryById.find(id);
    if (found == libraryById.end()) {
        return Fail(start, "library id " + std::to_string(id) + " is not defined before its use");
    }
    library = LibraryIndex{found->second};
    return true;
}

bool Reader::Decoder::ReadLibrary(std::size_t start) {
    std::int32_t id;
    TextRef name;
    if (!ReadInt32(id, "a BinaryLibrary") || !ReadText(name, "a library name")) {
        return false;
    }
    if (!Grow(message.libraries, 1) || !Charge(mapNodeBytes)) {
        return false;
    }
    if (!libraryById.emplace(id, static_cast<std::uint32_t>(message.libraries.size())).second) {
        return Fail(start, "library id " + std::to_string(id) + " is defined twice");
    }
    message.libraries.push_back({name});
    return true;
}

bool Reader::Decoder::FindDescribedClass(std::size_t start, TextRef name, LibraryIndex library,
                                         std::uint32_t firstMember, std::uint32_t count,
                                         std::uint32_t& type) {
    if (!describedIndexed) {
        if (!Charge(message.classes.size() * mapNodeBytes)) {
            return false;
        }
        for (std::uint32_t i = 0; i < message.classes.size(); ++i) {
            describedClasses.emplace(View(message.classes[i].name), i);
        }
        describedIndexed = true;
    }
    const auto [first, last] = describedClasses.equal_range(View(name));
    for (auto candidate = first; candidate != last; ++candidate) {
        const Message::ClassEntry& entry = message.classes[candidate->second];
        if (entry.library != library || entry.memberCount != count) {
            continue;
        }
        bool same = true;
        for (std::uint32_t i = 0; i < count && same; ++i) {
            same = View(message.members[entry.firstMember + i].name) ==
                   View(message.members[firstMember + i].name);
        }
        if (same) {
            type = candidate->second;
            return true;
        }
    }
    return Fail(start, "class record without member types for '" + std::string(View(name)) +
                           "', which the message does not describe with types before");
}

bool Reader::Decoder::ReadClassMetadata(std::uint8_t code, std::size_t start, std::int32_t id,
                                        std::uint32_t& type) {
    const auto record = static_cast<RecordType>(code);
    const bool typed = record == RecordType::ClassWithMembersAndTypes ||
                       record == RecordType::SystemClassWithMembersAndTypes;
    const bool system = record == RecordType::SystemClassWithMembers ||
                        record == RecordType::SystemClassWithMembersAndTypes;
    TextRef name;
    std::int32_t count;
    if (!ReadText(name, "a class name") || !ReadInt32(count, "a member count")) {
        return false;
    }
    // Every member costs at least one byte of input (its name's length prefix).
    if (count < 0 || static_cast<std::size_t>(count) > Left()) {
        return Fail(at - 4, "member count " + std::to_string(count) + " of class '" +
                                std::string(View(name)) + "' does not fit the " +
                                std::to_string(Left()) + " bytes left");
    }
    const auto memberCount = static_cast<std::uint32_t>(count);
    const auto firstMember = static_cast<std::uint32_t>(message.members.size());
    if (!Grow(message.members, memberCount)) {
        return false;
    }
    for (std::uint32_t i = 0; i < memberCount; ++i) {
        TextRef memberName;
        if (!ReadText(memberName, "a member name")) {
            return false;
        }
        message.members.push_back({memberName, {}});
    }
    if (typed) {
        if (!Need(memberCount, "the member types")) {
            return false;
        }
        for (std::uint32_t i = 0; i < memberCount; ++i) {
            const std::uint8_t binaryType = Byte();
            if (!IsBinaryType(binaryType)) {
                return Fail(at - 1, "unknown BinaryType " + Hex(binaryType));
            }
            message.members[firstMember + i].type.binaryType = static_cast<BinaryType>(binaryType);
        }
        for (std::uint32_t i = 0; i < memberCount; ++i) {
            MemberType& memberType = message.members[firstMember + i].type;
            switch (memberType.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: {
                if (!Need(1, "a member's primitive type")) {
                    return false;
                }
                const std::uint8_t primitive = Byte();
                if (!IsValuePrimitive(static_cast<PrimitiveType>(primitive))) {
                    return Fail(at - 1,
                                "invalid PrimitiveType " + Hex(primitive) + " for member '" +
                                    std::string(View(message.members[firstMember + i].name)) + "'");
                }
                memberType.primitiveType = static_cast<PrimitiveType>(primitive);
                break;
            }
            case BinaryType::SystemClass:
                if (!ReadText(memberType.className, "a member's class name")) {
                    return false;
                }
                break;
            case BinaryType::Class: {
                std::int32_t libraryId;
                if (!ReadText(memberType.className, "a member's class name") ||
                    !ReadInt32(libraryId, "a member's library id") ||
                    !LibraryOf(libraryId, at - 4, memberType.library)) {
                    return false;
                }
                break;
            }
            default:
                break;
            }
        }
    }
    LibraryIndex library = systemLibrary;
    if (!system) {
        std::int32_t libraryId;
        if (!ReadInt32(libraryId, "a class's library id") ||
            !LibraryOf(libraryId, at - 4, library)) {
            return false;
        }
    }
    if (typed) {
        if (!Grow(message.classes, 1)) {
            return false;
        }
        type = static_cast<std::uint32_t>(message.classes.size());
        message.classes.push_back({name, library, firstMember, memberCount});
        if (describedIndexed) {
            if (!Charge(mapNodeBytes)) {
                return false;
            }
            describedClasses.emplace(View(name), type);
        }
    } else {
        if (!FindDescribedClass(start, name, library, firstMember, memberCount, type)) {
            return false;
        }
        message.members.resize(firstMember); // the names matched the described class's
    }
    if (!Charge(mapNodeBytes)) {
        return false;
    }
    if (!classByMetadataId.emplace(id, type).second) {
        return Fail(start, "object id " + std::to_string(id) + " is defined twice");
    }
    return true;
}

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
    const auto first = static_cast<std::uint32_t>(message.values.size());
    object = static_cast<std::uint32_t>(message.objects.size());
    message.objects.push_back(
        {id, static_cast<std::uint32_t>(start), ObjectKind::Class, asValue, 0, first, type});
    message.values.resize(first + count);
    if (count == 0) {
        return true;
    }
    return PushFrame(start, {object, first, 0, count, entry.firstMember, false});
}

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
    message.arrays.push_back({element, count, 0, 0});
    message.objects.push_back({id, static_cast<std::uint32_t>(start), ObjectKind::Array, false, 0,
                               static_cast<std::uint32_t>(message.values.size()), arrayIndex});
    if (count == 0) {
        return true;
    }
    return PushFrame(
        start, {object, static_cast<std::uint32_t>(scratch.size()), 0, count, arrayIndex, true});
}

bool Reader::Decoder::ReadArrayElementType(MemberType& element) {
    if (!Need(1, "an array's element type")) {
        return false;
    }
    const std::uint8_t binaryType = Byte();
    if (!IsBinaryType(binaryType)) {
        return Fail(at - 1, "unknown BinaryType " + Hex(binaryType));
    }
    element.binaryType = static_cast<BinaryType>(binaryType);
    switch (element.binaryType) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray: {
        if (!Need(1, "an array's primitive type")) {
            return false;
        }
        const std::uint8_t primitive = Byte();
        if (!IsValuePrimitive(static_cast<PrimitiveType>(primitive))) {
            return Fail(at - 1, "invalid PrimitiveType " + Hex(primitive) + " of array elements");
        }
        element.primitiveType = static_cast<PrimitiveType>(primitive);
        return true;
    }
    case BinaryType::SystemClass:
        return ReadText(element.className, "an array's element class name");
    case BinaryType::Class: {
        std::int32_t libraryId;
        return ReadText(element.className, "an array's element class name") &&
               ReadInt32(libraryId, "an array's element library id") &&
               LibraryOf(libraryId, at - 4, element.library);
    }
    default:
        return true;
    }
}

bool Reader::Decoder::ReadObjectRecord(std::uint8_t code, std::size_t start, bool asValue,
                                       std::uint32_t& object) {
    std::int32_t id;
    switch (static_cast<RecordType>(code)) {
    case RecordType::ClassWithId: {
        std::int32_t metadataId;
        if (!ReadId(id, "an object id") || !ReadInt32(metadataId, "a metadata id")) {
            return false;
        }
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
            return Fail(at - 4, "BinaryArray rank " + std::to_string(rank) + " is not 1");
        }
        MemberType element;
        return ReadInt32(length, "an array length") && ReadArrayElementType(element) &&
               BeginArray(id, start, element, length, object);
    }
    default:
        return Fail(start, RecordName(code) + (code <= 17 ? " cannot stand here" : ""));
    }
}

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
        if (frames.size() != depth) {
            return true;
        }
    }
}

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
            slotIndex = static_cast<std::uint32_t>(scratch.size());
            scratch.push_back(Value::Null());
        } else {
            slotIndex = frame.base + frame.next;
        }
        ++frame.next;
        const bool isArray = frame.isArray;
        std::uint32_t object;
        if (!ReadObjectRecord(code, start, needs == allowClass, object)) {
            return false;
        }
        (isArray ? scratch[slotIndex] : message.values[slotIndex]) =
            Value::Reference(ObjectIndex{object});
        return true;
    }
}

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
    scratch.resize(frame.base);
    Message::ArrayEntry& array = message.arrays[frame.types];
    array.entryCount = static_cast<std::uint32_t>(count);
    array.densePrefix = array.entryCount;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (message.values[first + i].Kind() == ValueKind::NullRun) {
            array.densePrefix = i;
            break;
        }
    }
    message.objects[frame.object].first = first;
    return true;
}

bool Reader::Decoder::Run() {
    if (size > std::numeric_limits<std::uint32_t>::max()) {
        return Fail(0, "input larger than 4 GiB");
    }
    budget = options.memoryFactor * size + options.memorySlack;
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
        if (frames.empty()) {
            if (at == size) {
                return Fail(at, "input ends before the MessageEnd record");
            }
            const std::size_t start = at;
            const std::uint8_t code = Byte();
            if (code == static_cast<std::uint8_t>(RecordType::MessageEnd)) {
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

bool Reader::Decoder::Resolve() {
    auto& objects = message.objects;
    const auto count = static_cast<std::uint32_t>(objects.size());
    std::int64_t minId = std::numeric_limits<std::int32_t>::max();
    std::int64_t maxId = std::numeric_limits<std::int32_t>::min();
    for (const Message::ObjectEntry& object : objects) {
        minId = std::min<std::int64_t>(minId, object.id);
        maxId = std::max<std::int64_t>(maxId, object.id);
    }
    const auto duplicate = [&](std::uint32_t first, std::uint32_t second) {
        return FailPlain("object id " + std::to_string(objects[second].id) +
                         " is defined twice, by the records at bytes " +
                         std::to_string(objects[first].offset) + " and " +
                         std::to_string(objects[second].offset));
    };
    // Writers number objects densely, so a table indexed by id is the usual case; ids spread
    // wider than the object count fall back to a sorted list.
    std::vector<std::uint32_t> table;
    std::vector<std::pair<std::int32_t, std::uint32_t>> sorted;
    const bool dense = count > 0 && maxId - minId < 2 * std::int64_t{count} + 1024;
    if (dense) {
        const auto range = static_cast<std::size_t>(maxId - minId + 1);
        if (!Charge(range * sizeof(std::uint32_t))) {
            return false;
        }
        table.assign(range, noIndex);
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint32_t& slot = table[static_cast<std::size_t>(objects[i].id - minId)];
            if (slot != noIndex) {
                return duplicate(slot, i);
            }
            slot = i;
        }
    } else {
        if (!Charge(std::size_t{count} * sizeof(sorted[0]))) {
            return false;
        }
        sorted.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            sorted.emplace_back(objects[i].id, i);
        }
        std::sort(sorted.begin(), sorted.end());
        for (std::size_t i = 1; i < sorted.size(); ++i) {
            if (sorted[i].first == sorted[i - 1].first) {
                return duplicate(sorted[i - 1].second, sorted[i].second);
            }
        }
    }
    const auto find = [&](std::int32_t id) -> std::uint32_t {
        if (dense) {
            const std::int64_t slot = std::int64_t{id} - minId;
            return slot < 0 || slot >= static_cast<std::int64_t>(table.size())
                       ? noIndex
                       : table[static_cast<std::size_t>(slot)];
        }
        const auto found = std::lower_bound(sorted.begin(), sorted.end(),
                                            std::pair<std::int32_t, std::uint32_t>{id, 0});
        return found != sorted.end() && found->first == id ? found->second : noIndex;
    };
    // One pass over all values; the owner of a bad reference is looked up only to describe it.
    const auto describe = [&](std::size_t valueIndex) {
        for (std::uint32_t i = 0; i < count; ++i) {
            const Message::ObjectEntry& object = objects[i];
            std::uint32_t size = 0;
            if (object.kind == ObjectKind::Class) {
                size = message.classes[object.detail].memberCount;
            } else if (object.kind == ObjectKind::Array &&
                       message.arrays[object.detail].element.binaryType != BinaryType::Primitive) {
                size = message.arrays[object.detail].entryCount;
            }
            if (valueIndex < object.first || valueIndex - object.first >= size) {
                continue;
            }
            std::string role;
            if (object.kind == ObjectKind::Class) {
                const Message::ClassEntry& type = message.classes[object.detail];
                const ClassMember& member =
                    message.members[type.firstMember + (valueIndex - object.first)];
                role = "member '" + std::string(View(member.name)) + "' (" + TypeName(member.type) +
                       ")";
            } else {
                role = "an element (" + TypeName(message.arrays[object.detail].element) + ")";
            }
            return role + " of object id " + std::to_string(object.id) + " (record at byte " +
                   std::to_string(object.offset) + ")";
        }
        return std::string("a value");
    };
    std::vector<Value>& values = message.values;
    for (std::size_t v = 0; v < values.size(); ++v) {
        Value& value = values[v];
        if (value.Kind() != ValueKind::PendingId) {
            continue;
        }
        const std::int32_t id = value.PendingObjectId();
        const std::uint32_t target = find(id);
        if (target == noIndex) [[unlikely]] {
            return FailPlain(describe(v) + " refers to object id " + std::to_string(id) +
                             ", which the message does not define");
        }
        const Message::ObjectEntry& object = objects[target];
        if (object.isStruct) [[unlikely]] {
            // A struct is a value written inline in one place; .NET never refers to one by id.
            return FailPlain(describe(v) + " refers to object id " + std::to_string(id) +
                             ", a struct written inline elsewhere");
        }
        if (!(value.PendingSlotKinds() & KindBit(object.kind))) [[unlikely]] {
            return FailPlain(describe(v) + " refers to object id " + std::to_string(id) + ", " +
                             std::string(KindName(object.kind)) +
                             ", which its declared type does not allow");
        }
        value = Value::Reference(ObjectIndex{target});
    }
    const std::uint32_t root = find(rootId);
    if (root == noIndex) {
        return Fail(1, "the root object id " + std::to_string(rootId) + " is not in the message");
    }
    if (objects[root].isStruct) {
        return Fail(1, "the root object id " + std::to_string(rootId) +
                           " is a struct written inline in another record");
    }
    message.root = ObjectIndex{root};
    message.hasRoot = true;
    return true;
}

bool Reader::Decoder::AdoptText(std::string_view input) {
    if (!Charge(end)) {
        return false;
    }
    message.text.assign(input.data(), end);
    return true;
}

bool Reader::Decoder::AdoptText(std::string&& input) {
    if (!Charge(end)) {
        return false;
    }
    input.resize(end);
    message.text = std::move(input);
    return true;
}

Result<Message> Reader::Read(std::string_view bytes) const {
    Decoder decoder(bytes, options);
    if (!decoder.Run() || !decoder.AdoptText(bytes)) {
        return decoder.error;
    }
    return std::move(decoder.message);
}

Result<Message> Reader::Read(std::string&& bytes) const {
    Decoder decoder(bytes, options);
    if (!decoder.Run() || !decoder.AdoptText(std::move(bytes))) {
        return decoder.error;
    }
    return std::move(decoder.message);
}

} // namespace Engine::Nrbf
