#pragma once

#include "engine/nrbf/Message.h"
#include "engine/nrbf/Reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Nrbf {

// Which records may stand where a value of a declared type is expected; a pending reference
// keeps them until it is resolved.
enum SlotRecords : std::uint8_t {
    allowString = 1,
    allowClass = 2,
    allowArray = 4,
    allowPrimitive = 8,
};

// The reader's one pass over a message: records (DecoderRecords.cpp) with their metadata
// (DecoderMetadata.cpp) into the message's tables, then the references resolved by object id
// (DecoderResolution.cpp) and the text the message keeps (DecoderText.cpp). Every table grows
// within the memory budget.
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
    static constexpr std::uint32_t noIndex = 0xFFFFFFFFu;

    struct Frame {
        std::uint32_t object;
        std::uint32_t base;  // class: its first value; array: its first entry in the scratch stack
        std::uint32_t next;  // member index, or logical element position
        std::uint32_t end;   // member count, or array length
        std::uint32_t types; // class: its first member; array: its array index
        bool isArray;
    };

    // "0x1F", and a record type's name, for descriptions.
    static std::string Hex(std::uint32_t value);
    static std::string RecordName(std::uint8_t code);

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
        return id != 0 || ZeroId(what);
    }
    [[gnu::cold, gnu::noinline]] bool ZeroId(const char* what) {
        return Fail(at - 4, std::string(what) + " is 0");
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

    struct TextCursor;
    void Advance(TextCursor& cursor);
    // The text the tables refer to, moved from `from` to `to` (which may be the same) in stream
    // order, the tables rewritten to point there; returns its size.
    std::size_t MoveText(const char* from, char* to);
    std::size_t KeptTextSize() const;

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
    bool decimalsRead = false;
};

} // namespace Engine::Nrbf
