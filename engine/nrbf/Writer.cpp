/*
 * Turns a Message into an NRBF stream held in a string. The root goes out first, then the objects
 * it reaches: strings and structs are written where they first occur, other classes and arrays are
 * referred to by id and queued. Object writes a record's header and stacks a frame for its values;
 * Drain works the frames off, and Slot may stack or queue more. The tables, queue and frames live
 * in the Writer and are reset by each run, so one Writer can serve many messages, but not two at
 * the same time.
 */
#include "engine/nrbf/Writer.h"

#include "engine/nrbf/RecordType.h"
#include "engine/nrbf/Wire.h"

#include <cstring>
#include <limits>

namespace Engine::Nrbf {

// The state of one write. A step returns false once Fail has recorded an error, and callers pass
// that up at once; Write then clears the partial output.
class Writer::Encoder {
public:
    Encoder(Writer& writer, const Message& message, std::string& out)
        : w(writer), message(message), out(out) {}

    bool Run();
    Error error;

private:
    // The output grows in large steps and is cut to size at the end.
    char* Space(std::size_t count) {
        // Makes room at the write position without advancing it; the caller adds to `size` itself.
        // The pointer holds only until the next call, as growing may move the buffer.
        if (size + count > out.size()) [[unlikely]] {
            Widen(count);
        }
        return out.data() + size;
    }
    [[gnu::noinline]] void Widen(std::size_t count) {
        out.resize(std::max(out.size() * 2, size + count));
    }
    void Byte(std::uint8_t value) {
        *Space(1) = static_cast<char>(value);
        ++size;
    }
    void Record(RecordType type) { Byte(static_cast<std::uint8_t>(type)); }
    void Int32(std::int32_t value) {
        std::memcpy(Space(4), &value, 4);
        size += 4;
    }
    void Bytes(const char* bytes, std::size_t count) {
        if (count > 0) {
            std::memcpy(Space(count), bytes, count);
            size += count;
        }
    }
    void Text(std::string_view text) {
        // The prefix's width is known only once it is stored, so its longest form is reserved
        // along with the text: a length of 300 becomes AC 02, and the text starts two bytes in.
        char* at = Space(5 + text.size());
        const std::size_t used = StoreLengthPrefix(static_cast<std::uint32_t>(text.size()), at);
        std::memcpy(at + used, text.data(), text.size());
        size += used + text.size();
    }
    void Primitive(Value value);

    [[gnu::cold, gnu::noinline]] bool Fail(std::string what) {
        error.description = std::move(what);
        return false;
    }
    std::string Describe(std::uint32_t object) const;
    bool NextId(std::int32_t& id);
    bool IdOf(std::uint32_t key, std::int32_t& id, bool& isNew);
    // Objects and libraries share one id table, objects first: with 10 objects, library 2 is entry
    // 12. Zero means no id yet.
    std::int32_t& LibraryId(LibraryIndex library) {
        return w.ids[message.objects.size() + ToIndex(library)];
    }
    bool Library(LibraryIndex library);
    void AdditionalInfo(const MemberType& type);
    bool ClassHeader(std::uint32_t object, std::int32_t id);
    bool ArrayHeader(std::uint32_t object, std::int32_t id);
    bool Object(std::uint32_t object, std::int32_t id);
    bool Slot(Value value, const MemberType& type, std::uint32_t owner);
    void Nulls(std::uint32_t count);
    bool Drain();

    Writer& w;
    const Message& message;
    std::string& out;
    // Bytes written so far; out.size() may be larger until Run cuts it.
    std::size_t size = 0;
    std::int64_t nextId = 1;
    std::uint32_t previousKey = 0xFFFFFFFFu;
};

std::string Writer::Encoder::Describe(std::uint32_t object) const {
    const Message::ObjectEntry& entry = message.objects[object];
    switch (entry.kind) {
    case ObjectKind::Class:
        return "object " + std::to_string(object) + " of class '" +
               std::string(message.Text(message.classes[entry.detail].name)) + "'";
    case ObjectKind::String:
        return "string " + std::to_string(object);
    case ObjectKind::Array:
        return "array " + std::to_string(object);
    }
    return "object";
}

bool Writer::Encoder::NextId(std::int32_t& id) {
    if (nextId >= std::numeric_limits<std::int32_t>::max()) [[unlikely]] {
        return Fail("the message needs more than 2^31-1 ids");
    }
    id = static_cast<std::int32_t>(nextId++);
    return true;
}

// Gives the id of an object or library, assigning one on first sight. A number is drawn whenever
// the key differs from the previous call's, even if the key already has an id, so ids can have
// gaps: looking up A, B, A, C from 1 yields 1, 2, 1, 4. Only a repeat of the same key in a row
// draws nothing.
bool Writer::Encoder::IdOf(std::uint32_t key, std::int32_t& id, bool& isNew) {
    isNew = false;
    if (key != previousKey) {
        std::int32_t next = 0;
        if (!NextId(next)) {
            return false;
        }
        previousKey = key;
        if (w.ids[key] == 0) {
            w.ids[key] = next;
            isNew = true;
        }
    }
    id = w.ids[key];
    return true;
}

void Writer::Encoder::Primitive(Value value) {
    const PrimitiveType type = value.Type();
    const std::uint64_t bits = value.Bits();
    switch (PrimitiveSize(type)) {
    case 1:
        Byte(static_cast<std::uint8_t>(bits));
        return;
    case 2:
        std::memcpy(Space(2), &bits, 2);
        size += 2;
        return;
    case 4:
        std::memcpy(Space(4), &bits, 4);
        size += 4;
        return;
    case 8:
        std::memcpy(Space(8), &bits, 8);
        size += 8;
        return;
    default:
        break;
    }
    if (type == PrimitiveType::Char) {
        // A BMP scalar (the builder and reader refuse others): one to three UTF-8 bytes.
        const char32_t c = value.AsChar();
        if (c < 0x80) {
            Byte(static_cast<std::uint8_t>(c));
        } else if (c < 0x800) {
            Byte(static_cast<std::uint8_t>(0xC0 | (c >> 6)));
            Byte(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
        } else {
            // U+20AC, for example, becomes E2 82 AC.
            Byte(static_cast<std::uint8_t>(0xE0 | (c >> 12)));
            Byte(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
            Byte(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
        }
    } else {
        Text(message.DecimalText(value));
    }
}

bool Writer::Encoder::Library(LibraryIndex library) {
    // Tested before IdOf, which could draw a number even for a library that already has its id.
    // The system library gets no record at all.
    if (library == systemLibrary || LibraryId(library) != 0) {
        return true;
    }
    bool isNew = false;
    std::int32_t id = 0;
    if (!IdOf(static_cast<std::uint32_t>(message.objects.size()) + ToIndex(library), id, isNew)) {
        return false;
    }
    Record(RecordType::BinaryLibrary);
    Int32(id);
    Text(message.LibraryName(library));
    return true;
}

// Writes what a binary type needs beyond its own byte; types that need nothing take the default.
// For a class, Library must have run first, as it is what fills in the id written here.
void Writer::Encoder::AdditionalInfo(const MemberType& type) {
    switch (type.binaryType) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
        Byte(static_cast<std::uint8_t>(type.primitiveType));
        break;
    case BinaryType::SystemClass:
        Text(message.Text(type.className));
        break;
    case BinaryType::Class:
        Text(message.Text(type.className));
        Int32(LibraryId(type.library));
        break;
    default:
        break;
    }
}

bool Writer::Encoder::ClassHeader(std::uint32_t object, std::int32_t id) {
    const std::uint32_t type = message.objects[object].detail;
    const Message::ClassEntry& entry = message.classes[type];
    // Only the first object of a class carries its names and types; later ones point back to that
    // object's id. An inline struct leaves a negative id here, so the test is for non-zero, not
    // for positive.
    if (w.classIds[type] != 0) {
        Record(RecordType::ClassWithId);
        Int32(id);
        Int32(w.classIds[type]);
        return true;
    }
    const std::span<const ClassMember> members = message.Members(ClassIndex{type});
    // Libraries go out before the first record that names them: the class's, then its members'.
    if (!Library(entry.library)) {
        return false;
    }
    for (const ClassMember& member : members) {
        if (member.type.binaryType == BinaryType::Class) {
            if (!Library(member.type.library)) {
                return false;
            }
        }
    }
    w.classIds[type] = id;
    const bool system = entry.library == systemLibrary;
    Record(system ? RecordType::SystemClassWithMembersAndTypes
                  : RecordType::ClassWithMembersAndTypes);
    Int32(id);
    Text(message.Text(entry.name));
    Int32(static_cast<std::int32_t>(entry.memberCount));
    // Names, type bytes and additional info are three separate runs in the record, hence three
    // passes over the members.
    for (const ClassMember& member : members) {
        Text(message.Text(member.name));
    }
    for (const ClassMember& member : members) {
        Byte(static_cast<std::uint8_t>(member.type.binaryType));
    }
    for (const ClassMember& member : members) {
        AdditionalInfo(member.type);
    }
    if (!system) {
        Int32(LibraryId(entry.library));
    }
    return true;
}

bool Writer::Encoder::ArrayHeader(std::uint32_t object, std::int32_t id) {
    const Message::ObjectEntry& entry = message.objects[object];
    const Message::ArrayEntry& array = message.arrays[entry.detail];
    const auto length = static_cast<std::int32_t>(array.length);
    switch (array.element.binaryType) {
    case BinaryType::Object:
        Record(RecordType::ArraySingleObject);
        Int32(id);
        Int32(length);
        break;
    case BinaryType::String:
        Record(RecordType::ArraySingleString);
        Int32(id);
        Int32(length);
        break;
    case BinaryType::Primitive: {
        Record(RecordType::ArraySinglePrimitive);
        Int32(id);
        Int32(length);
        Byte(static_cast<std::uint8_t>(array.element.primitiveType));
        const std::size_t width = PrimitiveSize(array.element.primitiveType);
        if (width > 0) {
            // Fixed-size elements are kept in the message's text as raw wire bytes, so `first` is
            // a byte offset here: three Int32 values are one copy of 12 bytes.
            Bytes(message.text.data() + entry.first, std::size_t{array.length} * width);
        } else {
            // Char and Decimal vary in width, so they are kept as values, and `first` is an index
            // into those.
            for (std::uint32_t i = 0; i < array.entryCount; ++i) {
                Primitive(message.values[entry.first + i]);
            }
        }
        return true;
    }
    default:
        // Typed arrays (of a class, of arrays): the general record, as .NET writes them.
        if (array.element.binaryType == BinaryType::Class) {
            // The library's record has to go out before the array's begins, or it would land
            // inside it.
            if (!Library(array.element.library)) {
                return false;
            }
        }
        Record(RecordType::BinaryArray);
        Int32(id);
        Byte(static_cast<std::uint8_t>(BinaryArrayType::Single));
        Int32(1);
        Int32(length);
        Byte(static_cast<std::uint8_t>(array.element.binaryType));
        AdditionalInfo(array.element);
        break;
    }
    // entryCount counts stored entries and `length` elements; they differ when a run of nulls is
    // stored as one entry. The frame's `types` is the array's index here, but the first member's
    // index for a class.
    if (array.entryCount > 0) {
        w.frames.push_back({object, entry.first, 0, array.entryCount, entry.detail, true});
    }
    return true;
}

// Writes a record up to where its slots start; those follow when Drain reaches the frame pushed
// here, so no unrelated record may be started before that. A negative id marks a struct written
// inline.
bool Writer::Encoder::Object(std::uint32_t object, std::int32_t id) {
    const Message::ObjectEntry& entry = message.objects[object];
    switch (entry.kind) {
    case ObjectKind::String:
        Record(RecordType::BinaryObjectString);
        Int32(id);
        Text(message.Text({entry.first, entry.detail}));
        return true;
    case ObjectKind::Array:
        return ArrayHeader(object, id);
    case ObjectKind::Class: {
        if (!ClassHeader(object, id)) {
            return false;
        }
        const std::uint32_t count = message.classes[entry.detail].memberCount;
        if (count > 0) {
            w.frames.push_back(
                {object, entry.first, 0, count, message.classes[entry.detail].firstMember, false});
        }
        return true;
    }
    }
    return true;
}

void Writer::Encoder::Nulls(std::uint32_t count) {
    size += StoreNullRun(count, Space(5));
}

bool Writer::Encoder::Slot(Value value, const MemberType& type, std::uint32_t owner) {
    switch (value.Kind()) {
    case ValueKind::Null:
        Record(RecordType::ObjectNull);
        return true;
    case ValueKind::Primitive:
        if (type.binaryType != BinaryType::Object) {
            return Fail("a " + std::string(PrimitiveTypeName(value.Type())) + " value in " +
                        Describe(owner) + " stands where " + message.TypeName(type) +
                        " is declared");
        }
        Record(RecordType::MemberPrimitiveTyped);
        Byte(static_cast<std::uint8_t>(value.Type()));
        Primitive(value);
        return true;
    case ValueKind::Object:
        break;
    default:
        return Fail(Describe(owner) + " holds a value that is not resolved");
    }
    const std::uint32_t target = ToIndex(value.Object());
    if (target >= message.objects.size()) {
        return Fail(Describe(owner) + " refers to object " + std::to_string(target) +
                    ", which does not exist");
    }
    const Message::ObjectEntry& entry = message.objects[target];
    const bool fits = [&] {
        switch (type.binaryType) {
        case BinaryType::String:
            return entry.kind == ObjectKind::String;
        case BinaryType::Object:
            return true;
        case BinaryType::SystemClass:
        case BinaryType::Class:
            return entry.kind != ObjectKind::String;
        case BinaryType::ObjectArray:
        case BinaryType::StringArray:
        case BinaryType::PrimitiveArray:
            return entry.kind == ObjectKind::Array;
        default:
            return false;
        }
    }();
    if (!fits) {
        return Fail(Describe(owner) + " refers to " + Describe(target) + " where " +
                    message.TypeName(type) + " is declared");
    }
    if (entry.kind == ObjectKind::Class && entry.isStruct) {
        // An inline struct has no entry in the id table for a reference to use, so it can be
        // written just once. The mark is set before its members are written, so a struct that
        // contains itself fails here too.
        if (w.structsWritten[target]) {
            return Fail(Describe(target) + " is a struct used in more than one place");
        }
        w.structsWritten[target] = 1;
        std::int32_t id = 0;
        // The number comes straight from NextId, which leaves the id table and previousKey alone,
        // and is written negated: 7 goes out as -7.
        return NextId(id) && Object(target, -id);
    }
    bool isNew = false;
    std::int32_t id = 0;
    if (!IdOf(target, id, isNew)) {
        return false;
    }
    if (!isNew) {
        Record(RecordType::MemberReference);
        Int32(id);
        return true;
    }
    // A string's record stands in the slot itself at its first use; later uses refer to its id.
    if (entry.kind == ObjectKind::String) {
        return Object(target, id);
    }
    // The slot gets a reference that points forward; the record itself comes later, from Run's
    // queue. Queueing only on first sight keeps the object to one record.
    w.queue.push_back(target);
    Record(RecordType::MemberReference);
    Int32(id);
    return true;
}

// Writes the slots of the stacked frames until none is left. The top frame goes first, so an
// inline struct's members come out before the rest of its owner's, and deep nesting grows this
// stack, not the call stack.
bool Writer::Encoder::Drain() {
    while (!w.frames.empty()) {
        Frame& frame = w.frames.back();
        if (frame.next == frame.end) {
            w.frames.pop_back();
            continue;
        }
        if (!frame.isArray) {
            const ClassMember& member = message.members[frame.types + frame.next];
            const Value value = message.values[frame.first + frame.next];
            // The owner is copied and `next` moved on before Slot runs, because Slot may push a
            // frame, after which `frame` may no longer be valid.
            const std::uint32_t owner = frame.object;
            ++frame.next;
            if (member.type.binaryType == BinaryType::Primitive) {
                // Declared primitives go out bare, with no type byte, so a value of another type
                // would be misread and could shift everything after it.
                if (!value.IsPrimitive() || value.Type() != member.type.primitiveType) {
                    return Fail("member '" + std::string(message.Text(member.name)) + "' of " +
                                Describe(owner) + " is declared " + message.TypeName(member.type) +
                                " but holds another value");
                }
                Primitive(value);
                continue;
            }
            if (!Slot(value, member.type, owner)) {
                return false;
            }
            continue;
        }
        const Value value = message.values[frame.first + frame.next];
        if (value.IsNull() || value.Kind() == ValueKind::NullRun) {
            // Neighbouring nulls and stored runs merge into one record: a null, a run of 300 and a
            // null make one run of 302. Null class members do not come here; Slot writes a record
            // for each.
            std::uint32_t run = 0;
            while (frame.next < frame.end) {
                const Value entry = message.values[frame.first + frame.next];
                if (entry.IsNull()) {
                    run += 1;
                } else if (entry.Kind() == ValueKind::NullRun) {
                    run += entry.RunLength();
                } else {
                    break;
                }
                ++frame.next;
            }
            Nulls(run);
            continue;
        }
        const std::uint32_t owner = frame.object;
        const MemberType element = message.arrays[frame.types].element;
        ++frame.next;
        if (!Slot(value, element, owner)) {
            return false;
        }
    }
    return true;
}

bool Writer::Encoder::Run() {
    if (!message.hasRoot) {
        return Fail("the message has no root object");
    }
    w.ids.assign(message.objects.size() + message.libraries.size(), 0);
    w.classIds.assign(message.classes.size(), 0);
    w.structsWritten.assign(message.objects.size(), 0);
    w.queue.clear();
    w.frames.clear();
    // Names and strings dominate the output; the rest is a few bytes per object and value.
    out.resize(message.text.size() + message.objects.size() * 12 + message.values.size() * 6 + 64);

    const std::uint32_t root = ToIndex(message.root);
    bool isNew = false;
    std::int32_t rootId = 0;
    if (!IdOf(root, rootId, isNew)) {
        return false;
    }
    // If the root is a struct, a slot that refers to it now fails in Slot instead of writing it
    // again inside itself.
    w.structsWritten[root] = 1;
    Record(RecordType::SerializedStreamHeader);
    Int32(rootId);
    Int32(-1);
    Int32(1);
    Int32(0);
    if (!Object(root, rootId)) {
        return false;
    }
    if (!Drain()) {
        return false;
    }
    // Drain adds to the queue while this loop walks it, so the loop goes by index and reads the
    // size anew each time. Slot gave each object its id before queueing it.
    for (std::size_t head = 0; head < w.queue.size(); ++head) {
        const std::uint32_t object = w.queue[head];
        if (!Object(object, w.ids[object])) {
            return false;
        }
        if (!Drain()) {
            return false;
        }
    }
    Record(RecordType::MessageEnd);
    out.resize(size);
    return true;
}

// Replaces whatever `out` held; on failure it is left empty, never with part of a stream.
Status Writer::Write(const Message& message, std::string& out) {
    Encoder encoder(*this, message, out);
    if (!encoder.Run()) {
        out.clear();
        return encoder.error;
    }
    return {};
}

Result<std::string> Writer::Write(const Message& message) {
    std::string out;
    if (Status status = Write(message, out); !status) {
        return status.Error();
    }
    return out;
}

} // namespace Engine::Nrbf
