#include "engine/nrbf/Writer.h"

#include "engine/nrbf/RecordType.h"
#include "engine/nrbf/Wire.h"

#include <cstring>
#include <limits>

namespace Engine::Nrbf {

class Writer::Encoder {
public:
    Encoder(Writer& writer, const Message& message, std::string& out)
        : w(writer), message(message), out(out) {}

    Status Run();

private:
    // The output grows in large steps and is cut to size at the end.
    char* Space(std::size_t count) {
        if (size + count > out.size()) {
            out.resize(std::max(out.size() * 2, size + count));
        }
        return out.data() + size;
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
        char* at = Space(5 + text.size());
        std::size_t used = 0;
        auto length = static_cast<std::uint32_t>(text.size());
        do {
            const auto low = static_cast<std::uint8_t>(length & 0x7F);
            length >>= 7;
            at[used++] = static_cast<char>(length ? (low | 0x80) : low);
        } while (length);
        std::memcpy(at + used, text.data(), text.size());
        size += used + text.size();
    }
    void Primitive(Value value);

    Status Fail(std::string what) { return Error{std::move(what)}; }
    std::string Describe(std::uint32_t object) const;
    Result<std::int32_t> NextId();
    Result<std::int32_t> IdOf(std::uint32_t key, bool& isNew);
    std::int32_t& LibraryId(LibraryIndex library) {
        return w.ids[message.objects.size() + ToIndex(library)];
    }
    Status Library(LibraryIndex library);
    void AdditionalInfo(const MemberType& type);
    Status ClassHeader(std::uint32_t object, std::int32_t id);
    Status ArrayHeader(std::uint32_t object, std::int32_t id);
    Status Object(std::uint32_t object, std::int32_t id);
    Status Slot(Value value, const MemberType& type, std::uint32_t owner);
    void Nulls(std::uint32_t count);
    Status Drain();

    Writer& w;
    const Message& message;
    std::string& out;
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

Result<std::int32_t> Writer::Encoder::NextId() {
    if (nextId >= std::numeric_limits<std::int32_t>::max()) {
        return Error{"the message needs more than 2^31-1 ids"};
    }
    return static_cast<std::int32_t>(nextId++);
}

Result<std::int32_t> Writer::Encoder::IdOf(std::uint32_t key, bool& isNew) {
    isNew = false;
    if (key == previousKey) {
        return w.ids[key];
    }
    Result<std::int32_t> next = NextId();
    if (!next) {
        return next;
    }
    previousKey = key;
    if (w.ids[key] == 0) {
        w.ids[key] = *next;
        isNew = true;
    }
    return w.ids[key];
}

void Writer::Encoder::Primitive(Value value) {
    const PrimitiveType type = value.Type();
    const std::size_t width = PrimitiveSize(type);
    if (width > 0) {
        StorePrimitive(value, Space(width));
        size += width;
    } else if (type == PrimitiveType::Char) {
        // A BMP scalar (the builder and reader refuse others): one to three UTF-8 bytes.
        const char32_t c = value.AsChar();
        if (c < 0x80) {
            Byte(static_cast<std::uint8_t>(c));
        } else if (c < 0x800) {
            Byte(static_cast<std::uint8_t>(0xC0 | (c >> 6)));
            Byte(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
        } else {
            Byte(static_cast<std::uint8_t>(0xE0 | (c >> 12)));
            Byte(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
            Byte(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
        }
    } else {
        Text(message.DecimalText(value));
    }
}

Status Writer::Encoder::Library(LibraryIndex library) {
    if (library == systemLibrary || LibraryId(library) != 0) {
        return {};
    }
    bool isNew;
    Result<std::int32_t> id =
        IdOf(static_cast<std::uint32_t>(message.objects.size()) + ToIndex(library), isNew);
    if (!id) {
        return id.Error();
    }
    Record(RecordType::BinaryLibrary);
    Int32(*id);
    Text(message.LibraryName(library));
    return {};
}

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

Status Writer::Encoder::ClassHeader(std::uint32_t object, std::int32_t id) {
    const std::uint32_t type = message.objects[object].detail;
    const Message::ClassEntry& entry = message.classes[type];
    if (w.classIds[type] != 0) {
        Record(RecordType::ClassWithId);
        Int32(id);
        Int32(w.classIds[type]);
        return {};
    }
    const std::span<const ClassMember> members = message.Members(ClassIndex{type});
    // Libraries go out before the first record that names them: the class's, then its members'.
    if (Status status = Library(entry.library); !status) {
        return status;
    }
    for (const ClassMember& member : members) {
        if (member.type.binaryType == BinaryType::Class) {
            if (Status status = Library(member.type.library); !status) {
                return status;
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
    return {};
}

Status Writer::Encoder::ArrayHeader(std::uint32_t object, std::int32_t id) {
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
            Bytes(message.text.data() + entry.first, std::size_t{array.length} * width);
        } else {
            for (std::uint32_t i = 0; i < array.entryCount; ++i) {
                Primitive(message.values[entry.first + i]);
            }
        }
        return {};
    }
    default:
        // Typed arrays (of a class, of arrays): the general record, as .NET writes them.
        if (array.element.binaryType == BinaryType::Class) {
            if (Status status = Library(array.element.library); !status) {
                return status;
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
    if (array.entryCount > 0) {
        w.frames.push_back({object, entry.first, 0, array.entryCount, entry.detail, true});
    }
    return {};
}

Status Writer::Encoder::Object(std::uint32_t object, std::int32_t id) {
    const Message::ObjectEntry& entry = message.objects[object];
    switch (entry.kind) {
    case ObjectKind::String:
        Record(RecordType::BinaryObjectString);
        Int32(id);
        Text(message.Text({entry.first, entry.detail}));
        return {};
    case ObjectKind::Array:
        return ArrayHeader(object, id);
    case ObjectKind::Class: {
        if (Status status = ClassHeader(object, id); !status) {
            return status;
        }
        const std::uint32_t count = message.classes[entry.detail].memberCount;
        if (count > 0) {
            w.frames.push_back(
                {object, entry.first, 0, count, message.classes[entry.detail].firstMember, false});
        }
        return {};
    }
    }
    return {};
}

void Writer::Encoder::Nulls(std::uint32_t count) {
    if (count == 1) {
        Record(RecordType::ObjectNull);
    } else if (count <= 0xFF) {
        Record(RecordType::ObjectNullMultiple256);
        Byte(static_cast<std::uint8_t>(count));
    } else {
        Record(RecordType::ObjectNullMultiple);
        Int32(static_cast<std::int32_t>(count));
    }
}

Status Writer::Encoder::Slot(Value value, const MemberType& type, std::uint32_t owner) {
    switch (value.Kind()) {
    case ValueKind::Null:
        Record(RecordType::ObjectNull);
        return {};
    case ValueKind::Primitive:
        if (type.binaryType != BinaryType::Object) {
            return Fail("a " + std::string(PrimitiveTypeName(value.Type())) + " value in " +
                        Describe(owner) + " stands where " + message.TypeName(type) +
                        " is declared");
        }
        Record(RecordType::MemberPrimitiveTyped);
        Byte(static_cast<std::uint8_t>(value.Type()));
        Primitive(value);
        return {};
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
        if (w.structsWritten[target]) {
            return Fail(Describe(target) + " is a struct used in more than one place");
        }
        w.structsWritten[target] = 1;
        Result<std::int32_t> id = NextId();
        if (!id) {
            return id.Error();
        }
        return Object(target, -*id);
    }
    bool isNew;
    Result<std::int32_t> id = IdOf(target, isNew);
    if (!id) {
        return id.Error();
    }
    if (!isNew) {
        Record(RecordType::MemberReference);
        Int32(*id);
        return {};
    }
    if (entry.kind == ObjectKind::String) {
        return Object(target, *id);
    }
    w.queue.push_back(target);
    Record(RecordType::MemberReference);
    Int32(*id);
    return {};
}

Status Writer::Encoder::Drain() {
    while (!w.frames.empty()) {
        Frame& frame = w.frames.back();
        if (frame.next == frame.end) {
            w.frames.pop_back();
            continue;
        }
        if (!frame.isArray) {
            const ClassMember& member = message.members[frame.types + frame.next];
            const Value value = message.values[frame.first + frame.next];
            const std::uint32_t owner = frame.object;
            ++frame.next;
            if (member.type.binaryType == BinaryType::Primitive) {
                if (!value.IsPrimitive() || value.Type() != member.type.primitiveType) {
                    return Fail("member '" + std::string(message.Text(member.name)) + "' of " +
                                Describe(owner) + " is declared " + message.TypeName(member.type) +
                                " but holds another value");
                }
                Primitive(value);
                continue;
            }
            if (Status status = Slot(value, member.type, owner); !status) {
                return status;
            }
            continue;
        }
        const Value value = message.values[frame.first + frame.next];
        if (value.IsNull() || value.Kind() == ValueKind::NullRun) {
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
        if (Status status = Slot(value, element, owner); !status) {
            return status;
        }
    }
    return {};
}

Status Writer::Encoder::Run() {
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
    bool isNew;
    const std::int32_t rootId = *IdOf(root, isNew);
    w.structsWritten[root] = 1;
    Record(RecordType::SerializedStreamHeader);
    Int32(rootId);
    Int32(-1);
    Int32(1);
    Int32(0);
    if (Status status = Object(root, rootId); !status) {
        return status;
    }
    if (Status status = Drain(); !status) {
        return status;
    }
    for (std::size_t head = 0; head < w.queue.size(); ++head) {
        const std::uint32_t object = w.queue[head];
        if (Status status = Object(object, w.ids[object]); !status) {
            return status;
        }
        if (Status status = Drain(); !status) {
            return status;
        }
    }
    Record(RecordType::MessageEnd);
    out.resize(size);
    return {};
}

Status Writer::Write(const Message& message, std::string& out) {
    Encoder encoder(*this, message, out);
    Status status = encoder.Run();
    if (!status) {
        out.clear();
    }
    return status;
}

Result<std::string> Writer::Write(const Message& message) {
    std::string out;
    if (Status status = Write(message, out); !status) {
        return status.Error();
    }
    return out;
}

} // namespace Engine::Nrbf
