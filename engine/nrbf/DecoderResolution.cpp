// Resolution: every reference by object id becomes the index of its object, once the whole
// message is read, whatever the order of the objects.
#include "engine/nrbf/Decoder.h"

#include <limits>
#include <utility>

namespace Engine::Nrbf {

namespace {

// Uses the same bits as AllowedRecords, so a target's kind can be tested against the mask that
// ReadSlot stored with the reference.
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

} // namespace

// Builds a lookup from object id to index, replaces each pending id in the values through it, then
// looks up the root. It expects all frames to be finished, because entries still on the scratch
// stack would be missed.
bool Reader::Decoder::Resolve() {
    auto& objects = message.objects;
    const auto count = static_cast<std::uint32_t>(objects.size());
    // Held in 64 bits because ids may be negative and far apart: the distance between the extremes
    // of a 32-bit id does not fit in 32 bits.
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
    // With 100 objects the limit is 1224: ids 1 to 100 span 99 and use the table, while one id of
    // 50000 among them leads to the sorted list. The count test matters because without objects
    // the minimum exceeds the maximum and the span would be negative.
    const bool dense = count > 0 && maxId - minId < 2 * std::int64_t{count} + 1024;
    if (dense) {
        const auto range = static_cast<std::size_t>(maxId - minId + 1);
        if (!Charge(range * sizeof(std::uint32_t))) {
            return false;
        }
        table.assign(range, noIndex);
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint32_t& slot = table[static_cast<std::size_t>(objects[i].id - minId)];
            // The slot already holds the earlier object with this id, so the message can name both
            // records in stream order.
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
        // Pairs sort by id and then by index, which puts equal ids side by side with the earlier
        // record first.
        std::sort(sorted.begin(), sorted.end());
        for (std::size_t i = 1; i < sorted.size(); ++i) {
            if (sorted[i].first == sorted[i - 1].first) {
                return duplicate(sorted[i - 1].second, sorted[i].second);
            }
        }
    }
    const auto find = [&](std::int32_t id) -> std::uint32_t {
        if (dense) {
            // An id outside the table's range belongs to no object. The subtraction is done in 64
            // bits so that a distant id cannot wrap into the range.
            const std::int64_t slot = std::int64_t{id} - minId;
            return slot < 0 || slot >= static_cast<std::int64_t>(table.size())
                       ? noIndex
                       : table[static_cast<std::size_t>(slot)];
        }
        // Index 0 is the smallest possible, so the search cannot skip past the entry with the
        // wanted id.
        const auto found = std::lower_bound(sorted.begin(), sorted.end(),
                                            std::pair<std::int32_t, std::uint32_t>{id, 0});
        return found != sorted.end() && found->first == id ? found->second : noIndex;
    };
    // One pass over all values; the owner of a bad reference is looked up only to describe it.
    const auto describe = [&](std::size_t valueIndex) {
        for (std::uint32_t i = 0; i < count; ++i) {
            const Message::ObjectEntry& object = objects[i];
            // The size stays 0 for strings and primitive arrays, so they match no value. Their
            // start can be a byte position in the input, which must not be compared with a value
            // index.
            std::uint32_t size = 0;
            if (object.kind == ObjectKind::Class) {
                size = message.classes[object.detail].memberCount;
            } else if (object.kind == ObjectKind::Array &&
                       message.arrays[object.detail].element.binaryType != BinaryType::Primitive) {
                size = message.arrays[object.detail].entryCount;
            }
            // The first test also protects the subtraction, which is unsigned and would wrap for
            // an object that starts later.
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
        // A String member that refers to an array fails here, since the two bits have nothing in
        // common. This is the test that ReadSlot makes at once for inline records.
        if (!(value.PendingSlotKinds() & KindBit(object.kind))) [[unlikely]] {
            return FailPlain(describe(v) + " refers to object id " + std::to_string(id) + ", " +
                             std::string(KindName(object.kind)) +
                             ", which its declared type does not allow");
        }
        value = Value::Reference(ObjectIndex{target});
    }
    const std::uint32_t root = find(rootId);
    // The root id is the first field after the header's code byte, hence position 1. A message
    // without objects also ends here, because the lookup then finds nothing.
    if (root == noIndex) {
        return Fail(1, "the root object id " + std::to_string(rootId) + " is not in the message");
    }
    if (objects[root].isStruct) {
        return Fail(1, "the root object id " + std::to_string(rootId) +
                           " is a struct written inline in another record");
    }
    // Set last, so a message has a root only after every reference in it has been resolved.
    message.root = ObjectIndex{root};
    message.hasRoot = true;
    return true;
}

} // namespace Engine::Nrbf
