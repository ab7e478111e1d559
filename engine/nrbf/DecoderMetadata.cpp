// Metadata: libraries, class descriptions and the element types of arrays, checked and stored
// once for the records that refer to them.
#include "engine/nrbf/Decoder.h"
#include "engine/nrbf/RecordType.h"
#include "engine/nrbf/Wire.h"

namespace Engine::Nrbf {

namespace {

// What a node of the reader's small maps costs, for the memory budget.
constexpr std::size_t mapNodeBytes = 64;

} // namespace

// Translates a library id from the stream into an index into message.libraries. Only libraries
// read so far are known, so an id used ahead of its BinaryLibrary record fails, reported at the
// offset the caller passes as start.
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
    // The budget is checked before anything is stored. Grow accounts for the vector, while the
    // map's node is charged at a flat estimate.
    if (!Grow(message.libraries, 1) || !Charge(mapNodeBytes)) {
        return false;
    }
    // The size before push_back is the index the new entry is about to get. emplace leaves an
    // existing id alone and reports it, which exposes a duplicate.
    if (!libraryById.emplace(id, static_cast<std::uint32_t>(message.libraries.size())).second) {
        return Fail(start, "library id " + std::to_string(id) + " is defined twice");
    }
    message.libraries.push_back({name});
    return true;
}

// Finds the typed description that a record without member types relies on: same name, same
// library, and the same member names in the same order. The caller has already put this record's
// names into message.members from firstMember on. Several classes may share a name, across
// libraries or with different members, hence the multimap and the walk over its candidates.
bool Reader::Decoder::FindDescribedClass(std::size_t start, TextRef name, LibraryIndex library,
                                         std::uint32_t firstMember, std::uint32_t count,
                                         std::uint32_t& type) {
    // The index is built when the first record without types turns up, so a message that has none
    // never pays for it. From then on ReadClassMetadata adds each new description.
    if (!describedIndexed) {
        if (!Charge(message.classes.size() * mapNodeBytes)) {
            return false;
        }
        for (std::uint32_t i = 0; i < message.classes.size(); ++i) {
            // The keys are views into the input text, not copies, so that text has to stay in
            // place while the index is in use.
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

// Reads the description in stream order: class name, member count, member names, then for typed
// records the member types, and last the library id unless it is a system class. On success type
// is an index into message.classes, either a new entry or the earlier one that an untyped record
// matches, and id is bound to it.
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
        // The count has already been consumed, so at - 4 is where it began. Failing before Grow
        // means that a count of 1000000 with 200 bytes left reserves nothing.
        return Fail(at - 4, "member count " + std::to_string(count) + " of class '" +
                                std::string(View(name)) + "' does not fit the " +
                                std::to_string(Left()) + " bytes left");
    }
    const auto memberCount = static_cast<std::uint32_t>(count);
    // The members of one class lie next to each other from here on. An index is kept, not a
    // pointer, because the vector may move when it grows.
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
        // One check covers the whole loop below, which takes exactly one byte per member.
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
        // A second pass is needed because the stream holds all type codes first and their details
        // afterwards. For members of type Primitive, String and Class it holds three codes, then
        // one primitive code, nothing for the string, and a class name with a library id.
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
                // The order of the conditions matters: at - 4 is worked out after ReadInt32 has
                // passed the id, so an unknown library is reported where its id stands.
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
    // System classes carry no library id in the stream, so this value stays for them.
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
        // Before the index exists nothing needs adding, as building it goes through all the
        // classes stored by then.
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
        // The names were the last entries, so cutting the vector back removes just them: with 10
        // members before and 3 names read, it goes from 13 to 10.
        message.members.resize(firstMember); // the names matched the described class's
    }
    if (!Charge(mapNodeBytes)) {
        return false;
    }
    // Binds the object id to the class for later lookups by metadata id; a second description
    // under the same id is refused.
    if (!classByMetadataId.emplace(id, type).second) {
        return Fail(start, "object id " + std::to_string(id) + " is defined twice");
    }
    return true;
}

// Reads the type of an array's elements, laid out like a member's type except that the details
// directly follow the code. It sets just the fields that the kind needs and leaves the others as
// the caller had them.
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
    // Both kinds are followed by one primitive code. For PrimitiveArray it names what the inner
    // arrays hold.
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

} // namespace Engine::Nrbf
