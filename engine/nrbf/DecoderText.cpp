// Text: the message keeps of the input only what its names, strings and primitive arrays refer
// to, moved together in stream order. A save is mostly identifiers and record headers, so this
// is about half the file, and the rest is not held while a loader builds from the message.
#include "engine/nrbf/Decoder.h"
#include "engine/nrbf/Wire.h"

#include <algorithm>
#include <cstring>

namespace Engine::Nrbf {

namespace {

// Where a field of text sits: its offset (rewritten by the move) and its length.
struct TextField {
    std::uint32_t* offset = nullptr;
    std::uint32_t length = 0;
};

// The fields of text of one table, in the table's order: the read appends to every table in
// stream order, so each one's text comes in rising offsets.
enum class TextTable { Libraries, Classes, MemberNames, MemberClasses, ArrayClasses, Objects };

bool Named(const MemberType& type) {
    return type.binaryType == BinaryType::SystemClass || type.binaryType == BinaryType::Class;
}

} // namespace

struct Reader::Decoder::TextCursor {
    TextTable table;
    std::size_t index = 0;
    TextField field;
    bool live = false;
};

void Reader::Decoder::Advance(TextCursor& cursor) {
    cursor.live = false;
    for (; !cursor.live; ++cursor.index) {
        const std::size_t i = cursor.index;
        switch (cursor.table) {
        case TextTable::Libraries:
            if (i >= message.libraries.size()) {
                return;
            }
            cursor.field = {&message.libraries[i].name.offset, message.libraries[i].name.length};
            cursor.live = true;
            break;
        case TextTable::Classes:
            if (i >= message.classes.size()) {
                return;
            }
            cursor.field = {&message.classes[i].name.offset, message.classes[i].name.length};
            cursor.live = true;
            break;
        case TextTable::MemberNames:
            if (i >= message.members.size()) {
                return;
            }
            cursor.field = {&message.members[i].name.offset, message.members[i].name.length};
            cursor.live = true;
            break;
        case TextTable::MemberClasses: {
            if (i >= message.members.size()) {
                return;
            }
            MemberType& type = message.members[i].type;
            if (Named(type)) {
                cursor.field = {&type.className.offset, type.className.length};
                cursor.live = true;
            }
            break;
        }
        case TextTable::ArrayClasses: {
            if (i >= message.arrays.size()) {
                return;
            }
            MemberType& element = message.arrays[i].element;
            if (Named(element)) {
                cursor.field = {&element.className.offset, element.className.length};
                cursor.live = true;
            }
            break;
        }
        case TextTable::Objects: {
            if (i >= message.objects.size()) {
                return;
            }
            Message::ObjectEntry& object = message.objects[i];
            if (object.kind == ObjectKind::String) {
                cursor.field = {&object.first, object.detail};
                cursor.live = true;
            } else if (object.kind == ObjectKind::Array) {
                const Message::ArrayEntry& array = message.arrays[object.detail];
                const std::size_t width = PrimitiveSize(array.element.primitiveType);
                if (array.element.binaryType == BinaryType::Primitive && width > 0) {
                    cursor.field = {&object.first,
                                    static_cast<std::uint32_t>(array.length * width)};
                    cursor.live = true;
                }
            }
            break;
        }
        }
    }
}

std::size_t Reader::Decoder::MoveText(const char* from, char* to) {
    TextCursor cursors[] = {{TextTable::Libraries},    {TextTable::Classes},
                            {TextTable::MemberNames},  {TextTable::MemberClasses},
                            {TextTable::ArrayClasses}, {TextTable::Objects}};
    for (TextCursor& cursor : cursors) {
        Advance(cursor);
    }
    // A merge of the tables visits the text in stream order, so every piece moves towards the
    // front and never over a piece not yet moved. A table's run up to the next piece of another
    // moves in one go: most pieces are strings, one after the other.
    std::uint32_t written = 0;
    for (;;) {
        TextCursor* next = nullptr;
        for (TextCursor& cursor : cursors) {
            if (cursor.live && (next == nullptr || *cursor.field.offset < *next->field.offset)) {
                next = &cursor;
            }
        }
        if (next == nullptr) {
            return written;
        }
        std::uint32_t limit = 0xFFFFFFFFu;
        for (const TextCursor& cursor : cursors) {
            if (cursor.live && &cursor != next) {
                limit = std::min(limit, *cursor.field.offset);
            }
        }
        do {
            const TextField field = next->field;
            if (field.length > 0) {
                std::memmove(to + written, from + *field.offset, field.length);
            }
            *field.offset = written;
            written += field.length;
            Advance(*next);
        } while (next->live && *next->field.offset < limit);
    }
}

std::size_t Reader::Decoder::KeptTextSize() const {
    std::size_t total = 0;
    for (const Message::LibraryEntry& library : message.libraries) {
        total += library.name.length;
    }
    for (const Message::ClassEntry& type : message.classes) {
        total += type.name.length;
    }
    for (const ClassMember& member : message.members) {
        total += member.name.length + (Named(member.type) ? member.type.className.length : 0);
    }
    for (const Message::ArrayEntry& array : message.arrays) {
        total += Named(array.element) ? array.element.className.length : 0;
    }
    for (const Message::ObjectEntry& object : message.objects) {
        if (object.kind == ObjectKind::String) {
            total += object.detail;
        } else if (object.kind == ObjectKind::Array) {
            const Message::ArrayEntry& array = message.arrays[object.detail];
            if (array.element.binaryType == BinaryType::Primitive) {
                total += std::size_t{array.length} * PrimitiveSize(array.element.primitiveType);
            }
        }
    }
    return total;
}

bool Reader::Decoder::AdoptText(std::string_view input) {
    if (!Charge(end)) {
        return false;
    }
    if (decimalsRead) {
        // A Decimal's text sits in a value, and values are not stored in stream order.
        message.text.assign(input.data(), end);
        return true;
    }
    message.text.resize(KeptTextSize());
    MoveText(input.data(), message.text.data());
    return true;
}

bool Reader::Decoder::AdoptText(std::string&& input) {
    if (!Charge(end)) {
        return false;
    }
    if (decimalsRead) {
        input.resize(end);
    } else {
        input.resize(MoveText(input.data(), input.data()));
        input.shrink_to_fit();
    }
    message.text = std::move(input);
    return true;
}

} // namespace Engine::Nrbf
