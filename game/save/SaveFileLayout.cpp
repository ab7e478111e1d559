/*
 * Moves a save directly between its records and one exact byte layout, without building a message
 * in between. The reader makes a single forward pass and gives up at the first mismatch, which its
 * caller sees as an empty optional; the writer produces the same sequence. Objects are referred to
 * first and written later, so both sides go in waves: root with its sections, case list and its
 * array, case records, skin lists, skin arrays, skin records, end. The writer hands out ids along
 * the way, so reordering its steps changes the bytes. A change on one side has to be made on the
 * other.
 */
#include "game/save/SaveFileLayout.h"

#include "engine/nrbf/BinaryType.h"
#include "engine/nrbf/List.h"
#include "engine/nrbf/PrimitiveType.h"
#include "engine/nrbf/RecordType.h"
#include "engine/nrbf/Wire.h"
#include "engine/text/Utf8.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveGraph.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace {

using Engine::Nrbf::RecordType;

// The codes of the members' descriptions, as bytes.
constexpr auto Code(auto type) {
    return static_cast<std::uint8_t>(type);
}
constexpr std::uint8_t primitiveMember = Code(Engine::Nrbf::BinaryType::Primitive);
constexpr std::uint8_t stringMember = Code(Engine::Nrbf::BinaryType::String);
constexpr std::uint8_t systemClassMember = Code(Engine::Nrbf::BinaryType::SystemClass);
constexpr std::uint8_t classMember = Code(Engine::Nrbf::BinaryType::Class);
constexpr std::uint8_t booleanType = Code(Engine::Nrbf::PrimitiveType::Boolean);
constexpr std::uint8_t int32Type = Code(Engine::Nrbf::PrimitiveType::Int32);
constexpr std::uint8_t singleType = Code(Engine::Nrbf::PrimitiveType::Single);
constexpr std::uint8_t singleDimension = Code(Engine::Nrbf::BinaryArrayType::Single);

// One pass over the bytes, expecting each record where the game's writer puts it. Every check
// that fails says only "not this layout"; the general reader then finds out what it is.
class LayoutReader {
public:
    // There is one word of 64 bits per 64 bytes of input and one more, so even empty input has a
    // word. For 1000 bytes that is 15 + 1 = 16 words, or 1024 ids, of which half are kept for
    // negative ones. The input is not copied and has to outlive the reader.
    explicit LayoutReader(std::string_view bytes)
        : data(bytes.data()), size(bytes.size()), seen(bytes.size() / 64 + 1) {}

    std::optional<SaveData> Read();

private:
    // Records still to come, in the order the writer queued them.
    struct PendingCase {
        std::int32_t id;
        CaseSaveData* record;
    };
    struct PendingList {
        // Holds the list object's id until Cases has read that record, then the id of the list's
        // array; the count is 0 up to the same moment.
        std::int32_t id;
        CaseSaveData* owner;
        std::uint32_t count;
    };
    struct PendingSkin {
        std::int32_t id;
        SkinSaveData* record;
    };

    // Moves on only when the byte matches, so alternatives can be tried one after another at the
    // same place, as Reference and Elements do. The longer checks below may have consumed bytes by
    // the time they fail, which is why a failure there ends the whole pass.
    bool Is(std::uint8_t expected) {
        if (at < size && static_cast<std::uint8_t>(data[at]) == expected) {
            ++at;
            return true;
        }
        return false;
    }
    bool Is(RecordType record) { return Is(static_cast<std::uint8_t>(record)); }
    bool Are(std::initializer_list<std::uint8_t> expected) {
        for (std::uint8_t byte : expected) {
            if (!Is(byte)) {
                return false;
            }
        }
        return true;
    }
    bool Raw(void* value, std::size_t width) {
        // The cursor never passes the end, so the subtraction cannot wrap. The bytes are copied as
        // they stand, so the numbers come out right on a little-endian machine, the byte order of
        // the format.
        if (size - at < width) {
            return false;
        }
        std::memcpy(value, data + at, width);
        at += width;
        return true;
    }
    bool Int32(std::int32_t& value) { return Raw(&value, 4); }
    bool Single(float& value) { return Raw(&value, 4); }
    bool IsInt32(std::int32_t expected) {
        std::int32_t value;
        return Int32(value) && value == expected;
    }
    bool Boolean(bool& value) {
        std::uint8_t byte;
        if (!Raw(&byte, 1) || byte > 1) {
            return false;
        }
        value = byte == 1;
        return true;
    }
    bool Text(std::string_view& text);
    bool IsText(std::string_view expected) {
        std::string_view text;
        return Text(text) && text == expected;
    }
    // A new object id: not 0, not defined before.
    bool NewId(std::int32_t& id) { return Int32(id) && Mark(id); }
    bool IsNewId(std::int32_t expected) {
        std::int32_t id;
        return NewId(id) && id == expected;
    }
    bool Mark(std::int32_t id);

    bool Names(std::initializer_list<std::string_view> names) {
        if (!IsInt32(static_cast<std::int32_t>(names.size()))) {
            return false;
        }
        for (std::string_view name : names) {
            if (!IsText(name)) {
                return false;
            }
        }
        return true;
    }
    bool ClassOfLibrary(std::string_view name) { return IsText(name) && IsInt32(libraryId); }
    bool ListName(std::string_view element) {
        std::string_view name;
        return Text(name) && Engine::Nrbf::ListElementName(name) == element;
    }
    // A record of a class described once, by `describe`, and reused by ClassWithId afterwards.
    template <class Describe>
    bool ClassRecord(std::int32_t id, RecordType full, std::int32_t& metadataId,
                     Describe&& describe) {
        // A metadataId of 0 means that the class has not been described yet; NewId refuses 0, so
        // no real id can be mistaken for it. The first record is expected in full and its id
        // becomes the reference: if that is 9, the next record of the class must be the short form
        // with its own id followed by 9.
        if (metadataId != 0) {
            return Is(RecordType::ClassWithId) && IsNewId(id) && IsInt32(metadataId);
        }
        if (!Is(full) || !IsNewId(id) || !describe()) {
            return false;
        }
        metadataId = id;
        return true;
    }
    bool Section(std::string_view name, std::initializer_list<std::string_view> members,
                 std::initializer_list<std::uint8_t> types) {
        // The section's id is checked for being new but not returned, because a section is written
        // in place and nothing refers to it later. The caller goes on with what remains of the
        // description, the library id and the values.
        std::int32_t id;
        return Is(RecordType::ClassWithMembersAndTypes) && NewId(id) && IsText(name) &&
               Names(members) && Are(types);
    }
    // A member that refers to an object (its id) or is null (0).
    bool Reference(std::int32_t& id) {
        // Cleared first so that the null case leaves 0; a written reference to 0 is refused, which
        // keeps 0 free to mean null.
        id = 0;
        return Is(RecordType::ObjectNull) ||
               (Is(RecordType::MemberReference) && Int32(id) && id != 0);
    }
    bool Root(SaveData& save, std::int32_t& caseListId);
    bool ListRecord(std::int32_t id, std::string_view element, std::int32_t& metadataId,
                    std::int32_t& arrayId, std::uint32_t& count);
    bool Elements(std::int32_t arrayId, std::string_view element, std::uint32_t count,
                  std::uint32_t& capacity);
    bool StringMember(std::string& value);
    bool Cases(SaveData& save, std::int32_t caseListId);
    bool Skins();

    const char* data;
    std::size_t size;
    std::size_t at = 0;
    std::int32_t libraryId = 0;
    std::vector<std::uint64_t> seen; // ids defined so far, from -size/2 up
    std::vector<std::int32_t> elements;
    std::vector<PendingCase> pendingCases;
    std::vector<PendingList> pendingLists;
    std::vector<PendingSkin> pendingSkins;
};

bool LayoutReader::Text(std::string_view& text) {
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
        if (at == size) {
            return false;
        }
        const auto byte = static_cast<std::uint8_t>(data[at++]);
        if (i == 4 && byte > 0x07) {
            return false;
        }
        // The length comes in groups of seven bits, lowest first, with the top bit set while more
        // follow: AC 02 gives 44 + 2 * 128 = 300. A fifth byte may be at most 7, which keeps the
        // length below 2 to the power 31 and also ends the loop there.
        length |= std::uint32_t{byte & 0x7Fu} << (7 * i);
        if (!(byte & 0x80)) {
            break;
        }
    }
    if (length > size - at) {
        return false;
    }
    text = {data + at, length};
    at += length;
    return Engine::Text::IsValidUtf8(text);
}

bool LayoutReader::Mark(std::int32_t id) {
    // A writer numbers densely from 1 (structs from -1): ids far outside are left to the
    // general reader.
    const std::int64_t slot = std::int64_t{id} + static_cast<std::int64_t>(seen.size() * 32);
    if (id == 0 || slot < 0 || slot >= static_cast<std::int64_t>(seen.size() * 64)) {
        return false;
    }
    // With 16 words the offset is 512, so id -3 lands in slot 509: word 7, bit 61. A bit that is
    // already set means that the id has been defined twice.
    std::uint64_t& word = seen[static_cast<std::size_t>(slot / 64)];
    const std::uint64_t bit = std::uint64_t{1} << (slot % 64);
    if (word & bit) {
        return false;
    }
    word |= bit;
    return true;
}

bool LayoutReader::Root(SaveData& save, std::int32_t& caseListId) {
    std::int32_t rootId;
    std::int32_t headerId;
    std::string_view library;
    // The root id is kept to be matched with the first object, the library id to be matched with
    // the classes that name it. The header id and the library's text are read but not compared, so
    // a file naming another build of the library still fits.
    if (!Is(RecordType::SerializedStreamHeader) || !Int32(rootId) || !Int32(headerId) ||
        !IsInt32(1) || !IsInt32(0) || !Is(RecordType::BinaryLibrary) || !Int32(libraryId) ||
        !Text(library)) {
        return false;
    }
    // A class description gives one kind per member and then, in member order, the details those
    // kinds need: Single for savedVersion and a class name with library id for each section. After
    // the class's own library id come the values, and the sections stand there in place, which is
    // why they are read straight after savedVersion.
    if (!Is(RecordType::ClassWithMembersAndTypes) || !IsNewId(rootId) || !IsText("SaveData") ||
        !Names({"savedVersion", "adManagerSaveData", "audioManagerSaveData", "caseManagerSaveData",
                "currencyManagerSaveData"}) ||
        !Are({primitiveMember, classMember, classMember, classMember, classMember, singleType}) ||
        !ClassOfLibrary(adSectionName) || !ClassOfLibrary(audioSectionName) ||
        !ClassOfLibrary(caseSectionName) || !ClassOfLibrary(currencySectionName) ||
        !IsInt32(libraryId) || !Single(save.savedVersion)) {
        return false;
    }
    auto& ad = save.adManagerSaveData;
    if (!Section(adSectionName, {"playedGames", "removedAdvertisements"},
                 {primitiveMember, primitiveMember, int32Type, booleanType}) ||
        !IsInt32(libraryId) || !Int32(ad.playedGames) || !Boolean(ad.removedAdvertisements)) {
        return false;
    }
    auto& audio = save.audioManagerSaveData;
    if (!Section(audioSectionName, {"soundOn", "musicOn", "soundVolume", "musicVolume"},
                 {primitiveMember, primitiveMember, primitiveMember, primitiveMember, booleanType,
                  booleanType, singleType, singleType}) ||
        !IsInt32(libraryId) || !Boolean(audio.soundOn) || !Boolean(audio.musicOn) ||
        !Single(audio.soundVolume) || !Single(audio.musicVolume)) {
        return false;
    }
    // A system class is described by its name alone, so the library id after the list's name is
    // already the section's own.
    if (!Section(caseSectionName, {"casesSaveData"}, {systemClassMember}) ||
        !ListName("CaseSaveData") || !IsInt32(libraryId)) {
        return false;
    }
    return Reference(caseListId) &&
           Section(currencySectionName, {"normalCurrency"}, {primitiveMember, singleType}) &&
           IsInt32(libraryId) && Single(save.currencyManagerSaveData.normalCurrency);
}

bool LayoutReader::ListRecord(std::int32_t id, std::string_view element, std::int32_t& metadataId,
                              std::int32_t& arrayId, std::uint32_t& count) {
    const std::string arrayName = std::string(element) + "[]";
    std::int32_t size;
    std::int32_t version;
    if (!ClassRecord(id, RecordType::SystemClassWithMembersAndTypes, metadataId, [&] {
            return ListName(element) && Names({"_items", "_size", "_version"}) &&
                   Are({classMember, primitiveMember, primitiveMember}) &&
                   ClassOfLibrary(arrayName) && Are({int32Type, int32Type});
        })) {
        return false;
    }
    if (!Is(RecordType::MemberReference) || !Int32(arrayId) || !Int32(size) || !Int32(version) ||
        size < 0) {
        return false;
    }
    count = static_cast<std::uint32_t>(size);
    return true;
}

// The list's array: its references below the count go to `elements` (0 for null); the slots
// past the count must be null. Runs of nulls cost a few bytes whatever their length, so only
// counts that the rest of the input could hold are expanded.
bool LayoutReader::Elements(std::int32_t arrayId, std::string_view element, std::uint32_t count,
                            std::uint32_t& capacity) {
    std::int32_t length;
    if (!Is(RecordType::BinaryArray) || !IsNewId(arrayId) || !Is(singleDimension) || !IsInt32(1) ||
        !Int32(length) || length < 0 || static_cast<std::uint32_t>(length) < count ||
        count > size - at || !Is(classMember) || !ClassOfLibrary(element)) {
        return false;
    }
    capacity = static_cast<std::uint32_t>(length);
    elements.clear();
    std::uint32_t slot = 0;
    while (slot < capacity) {
        std::int32_t nulls = 1;
        if (Is(RecordType::MemberReference)) {
            std::int32_t id;
            if (slot >= count || !Int32(id) || id == 0) {
                return false;
            }
            elements.push_back(id);
            ++slot;
            continue;
        }
        if (Is(RecordType::ObjectNullMultiple256)) {
            std::uint8_t run;
            if (!Raw(&run, 1)) {
                return false;
            }
            nulls = run;
        } else if (Is(RecordType::ObjectNullMultiple)) {
            if (!Int32(nulls)) {
                return false;
            }
        } else if (!Is(RecordType::ObjectNull)) {
            return false;
        }
        // A run of 0 would cover no slot, and a run past the end would overshoot the array; both
        // are refused, so the loop ends exactly at the capacity.
        if (nulls < 1 || static_cast<std::uint32_t>(nulls) > capacity - slot) {
            return false;
        }
        slot += static_cast<std::uint32_t>(nulls);
        // With a count of 3 and a capacity of 4, reference 9 followed by a run of three nulls
        // gives slot 4 and elements 9, 0, 0. Cutting at the count keeps the empty tail out, and
        // since the capacity is no less than the count, elements ends with exactly count entries.
        elements.resize(std::min(slot, count), 0);
    }
    return true;
}

bool LayoutReader::StringMember(std::string& value) {
    // A null string reads as empty, as in the general decoding. Otherwise the string must be
    // written in place; one that is merely referred to makes the layout not fit.
    if (Is(RecordType::ObjectNull)) {
        value.clear();
        return true;
    }
    std::int32_t id;
    std::string_view text;
    if (!Is(RecordType::BinaryObjectString) || !NewId(id) || !Text(text)) {
        return false;
    }
    value = std::string(text); // allocates the exact size at once
    return true;
}

bool LayoutReader::Cases(SaveData& save, std::int32_t caseListId) {
    std::int32_t listMetadata = 0;
    std::int32_t arrayId;
    std::uint32_t count;
    std::uint32_t capacity;
    if (!ListRecord(caseListId, "CaseSaveData", listMetadata, arrayId, count) ||
        !Elements(arrayId, "CaseSaveData", count, capacity)) {
        return false;
    }
    // The records keep the list's capacity, which is at most what the input could fill.
    if (capacity > size) {
        return false;
    }
    auto cases = std::make_shared<CaseSaveDataList>();
    cases->reserve(capacity);
    pendingCases.reserve(count);
    for (std::int32_t id : elements) {
        if (id == 0) {
            cases->push_back(nullptr);
            continue;
        }
        cases->push_back(std::make_shared<CaseSaveData>());
        pendingCases.push_back({id, cases->back().get()});
    }
    save.caseManagerSaveData.casesSaveData = cases;

    std::int32_t caseMetadata = 0;
    // The records are expected in the order of their references, each starting with the id it was
    // announced under. Skin lists are queued along the way, as their records come after the last
    // case.
    for (const PendingCase& pending : pendingCases) {
        std::int32_t skinListId = 0;
        if (!ClassRecord(pending.id, RecordType::ClassWithMembersAndTypes, caseMetadata,
                         [&] {
                             return IsText("CaseSaveData") && Names({"uniqueID", "skins"}) &&
                                    Are({stringMember, systemClassMember}) &&
                                    ListName("SkinSaveData") && IsInt32(libraryId);
                         }) ||
            !StringMember(pending.record->uniqueID) || !Reference(skinListId)) {
            return false;
        }
        if (skinListId != 0) {
            pendingLists.push_back({skinListId, pending.record, 0});
        }
    }
    // The list of skins is another class than the list of cases, so its description is expected in
    // full once more.
    listMetadata = 0;
    for (PendingList& list : pendingLists) {
        std::int32_t arrayOfList;
        if (!ListRecord(list.id, "SkinSaveData", listMetadata, arrayOfList, list.count)) {
            return false;
        }
        list.id = arrayOfList;
    }
    return true;
}

bool LayoutReader::Skins() {
    // Lists of no capacity share one empty array, as in .NET: written at its first use.
    std::int32_t emptyArrayId = 0;
    for (const PendingList& list : pendingLists) {
        // A shared empty array has no second record to read, so the list gets its own empty vector
        // directly; a count above 0 would contradict the empty array.
        if (list.id == emptyArrayId) {
            if (list.count != 0) {
                return false;
            }
            list.owner->skins = std::make_shared<SkinSaveDataList>();
            continue;
        }
        std::uint32_t capacity;
        if (!Elements(list.id, "SkinSaveData", list.count, capacity)) {
            return false;
        }
        if (capacity == 0) {
            emptyArrayId = list.id;
        }
        auto skins = std::make_shared<SkinSaveDataList>(MakeSkinRecords(list.count));
        // The queued pointers reach into records owned by this vector. Moving the shared pointer
        // into the case afterwards leaves the vector and its records where they are, so the
        // pointers hold.
        for (std::uint32_t i = 0; i < list.count; ++i) {
            if (elements[i] == 0) {
                (*skins)[i] = nullptr;
            } else {
                pendingSkins.push_back({elements[i], (*skins)[i].get()});
            }
        }
        list.owner->skins = std::move(skins);
    }
    std::int32_t skinMetadata = 0;
    for (const PendingSkin& pending : pendingSkins) {
        if (!ClassRecord(pending.id, RecordType::ClassWithMembersAndTypes, skinMetadata,
                         [&] {
                             return IsText("SkinSaveData") && Names({"uniqueID", "amountOwned"}) &&
                                    Are({stringMember, primitiveMember, int32Type}) &&
                                    IsInt32(libraryId);
                         }) ||
            !StringMember(pending.record->uniqueID) || !Int32(pending.record->amountOwned)) {
            return false;
        }
    }
    return true;
}

std::optional<SaveData> LayoutReader::Read() {
    // Built locally and returned only when the end record has been reached, so a half-read save
    // never gets out. A null case list has no records after the root, and Cases and Skins are
    // skipped.
    SaveData save;
    std::int32_t caseListId = 0;
    if (!Root(save, caseListId)) {
        return std::nullopt;
    }
    if (caseListId != 0 && (!Cases(save, caseListId) || !Skins())) {
        return std::nullopt;
    }
    if (!Is(RecordType::MessageEnd)) {
        return std::nullopt;
    }
    return save;
}

// The same layout written: the records in the order .NET's writer queues them, with the ids its
// counter gives them (one per lookup of an object other than the one looked up just before).
class LayoutWriter {
public:
    explicit LayoutWriter(std::string& out) : out(out) {}

    void Write(const SaveData& save);

private:
    // Used twice: in lists with the id of the list object, in arrays with the id of its array. The
    // pointer refers into the save being written, which has to stay unchanged until Write returns.
    struct QueuedList {
        const SkinSaveDataList* skins;
        std::int32_t id;
    };

    void Byte(std::uint8_t value) { out.push_back(static_cast<char>(value)); }
    void Record(RecordType record) { Byte(static_cast<std::uint8_t>(record)); }
    void Bytes(std::initializer_list<std::uint8_t> bytes) {
        for (std::uint8_t byte : bytes) {
            Byte(byte);
        }
    }
    void Raw(const void* value, std::size_t width) {
        out.append(static_cast<const char*>(value), width);
    }
    void Int32(std::int32_t value) { Raw(&value, 4); }
    void Single(float value) { Raw(&value, 4); }
    void Text(std::string_view text) {
        char prefix[5];
        out.append(prefix, Engine::Nrbf::StoreLengthPrefix(static_cast<std::uint32_t>(text.size()),
                                                           prefix));
        out.append(text);
    }
    void Names(std::initializer_list<std::string_view> names) {
        Int32(static_cast<std::int32_t>(names.size()));
        for (std::string_view name : names) {
            Text(name);
        }
    }
    void ClassOfLibrary(std::string_view name) {
        Text(name);
        Int32(libraryId);
    }
    void Section(std::string_view name, std::initializer_list<std::string_view> members,
                 std::initializer_list<std::uint8_t> types) {
        Record(RecordType::ClassWithMembersAndTypes);
        // Sections take their number from the common counter but are written with it negated: at 3
        // the section becomes -3 and the counter goes to 4.
        Int32(-next++);
        Text(name);
        Names(members);
        Bytes(types);
    }
    // Each record's identifier is its own string, written where it is used.
    void String(const std::string& text) {
        // The reader refuses such text, so it is stopped here. The exception leaves out half
        // written; WriteSaveFileLayout drops that string with the exception.
        if (!Engine::Text::IsValidUtf8(text)) {
            throw std::invalid_argument("a save record's identifier is not UTF-8");
        }
        Record(RecordType::BinaryObjectString);
        Int32(next++);
        Text(text);
    }
    void Nulls(std::uint32_t count) {
        char run[5];
        out.append(run, Engine::Nrbf::StoreNullRun(count, run));
    }
    template <class Describe>
    void ClassRecord(std::int32_t id, RecordType full, std::int32_t& metadataId,
                     Describe&& describe) {
        if (metadataId != 0) {
            Record(RecordType::ClassWithId);
            Int32(id);
            Int32(metadataId);
            return;
        }
        Record(full);
        Int32(id);
        describe();
        metadataId = id;
    }
    void ListRecord(std::int32_t id, const std::string& name, std::string_view arrayName,
                    std::int32_t& metadataId, std::int32_t arrayId, std::size_t count) {
        ClassRecord(id, RecordType::SystemClassWithMembersAndTypes, metadataId, [&] {
            Text(name);
            Names({"_items", "_size", "_version"});
            Bytes({classMember, primitiveMember, primitiveMember});
            ClassOfLibrary(arrayName);
            Bytes({int32Type, int32Type});
        });
        Record(RecordType::MemberReference);
        Int32(arrayId);
        Int32(static_cast<std::int32_t>(count)); // _size
        Int32(static_cast<std::int32_t>(count)); // _version, as a list filled by Add
    }
    // The list's array, each record given the next id; returns the first.
    template <class Records>
    std::int32_t Elements(std::int32_t id, std::string_view element, const Records& records) {
        Record(RecordType::BinaryArray);
        Int32(id);
        Byte(singleDimension);
        Int32(1); // rank
        Int32(static_cast<std::int32_t>(records.capacity()));
        Byte(classMember);
        ClassOfLibrary(element);
        // Ids are given at the reference, one per non-null record in order, so the caller can
        // number the records later by counting up from first. With no records at all, first is the
        // id the next object will get.
        const std::int32_t first = next;
        std::uint32_t nulls = 0;
        for (const auto& record : records) {
            if (!record) {
                ++nulls;
                continue;
            }
            if (nulls > 0) {
                Nulls(nulls);
                nulls = 0;
            }
            Record(RecordType::MemberReference);
            Int32(next++);
        }
        // Nulls at the end and the unused room form one run: a vector of capacity 4 holding three
        // records, the last null, ends in a run of 1 + 1 = 2. The array's length is the capacity,
        // so the slots have to be filled up to it.
        nulls += static_cast<std::uint32_t>(records.capacity() - records.size());
        if (nulls > 0) {
            Nulls(nulls);
        }
        return first;
    }
    void Cases(const CaseSaveDataList& cases, std::int32_t listId);
    void Skins();

    std::string& out;
    // The next free id, shared by root, library, sections, lists, arrays, records and strings, so
    // the order of the calls below decides the number of each object.
    std::int32_t next = 1;
    std::int32_t libraryId = 0;
    std::string caseListName;
    std::string skinListName;
    std::vector<QueuedList> lists;
    std::vector<QueuedList> arrays;
};

void LayoutWriter::Write(const SaveData& save) {
    const std::string library(saveModuleIdentity);
    caseListName = "System.Collections.Generic.List`1[[CaseSaveData, " + library + "]]";
    skinListName = "System.Collections.Generic.List`1[[SkinSaveData, " + library + "]]";
    // For a save with a case list the numbers run: root 1, library 2, sections -3, -4 and -5, case
    // list 6, currency section -7, case list's array 8.
    const std::int32_t rootId = next++;
    libraryId = next++;
    Record(RecordType::SerializedStreamHeader);
    Int32(rootId);
    Int32(-1);
    Int32(1);
    Int32(0);
    Record(RecordType::BinaryLibrary);
    Int32(libraryId);
    Text(library);
    Record(RecordType::ClassWithMembersAndTypes);
    Int32(rootId);
    Text("SaveData");
    Names({"savedVersion", "adManagerSaveData", "audioManagerSaveData", "caseManagerSaveData",
           "currencyManagerSaveData"});
    Bytes({primitiveMember, classMember, classMember, classMember, classMember, singleType});
    ClassOfLibrary(adSectionName);
    ClassOfLibrary(audioSectionName);
    ClassOfLibrary(caseSectionName);
    ClassOfLibrary(currencySectionName);
    Int32(libraryId);
    Single(save.savedVersion);

    Section(adSectionName, {"playedGames", "removedAdvertisements"},
            {primitiveMember, primitiveMember, int32Type, booleanType});
    Int32(libraryId);
    Int32(save.adManagerSaveData.playedGames);
    Byte(save.adManagerSaveData.removedAdvertisements ? 1 : 0);
    const auto& audio = save.audioManagerSaveData;
    Section(audioSectionName, {"soundOn", "musicOn", "soundVolume", "musicVolume"},
            {primitiveMember, primitiveMember, primitiveMember, primitiveMember, booleanType,
             booleanType, singleType, singleType});
    Int32(libraryId);
    Byte(audio.soundOn ? 1 : 0);
    Byte(audio.musicOn ? 1 : 0);
    Single(audio.soundVolume);
    Single(audio.musicVolume);
    Section(caseSectionName, {"casesSaveData"}, {systemClassMember});
    ClassOfLibrary(caseListName);
    const auto& cases = save.caseManagerSaveData.casesSaveData;
    // The id is taken between the case section and the currency section, where the reference
    // stands, though the list itself is written after the root. With a null list no id is used and
    // the currency section becomes -6.
    std::int32_t caseListId = 0;
    if (cases) {
        caseListId = next++;
        Record(RecordType::MemberReference);
        Int32(caseListId);
    } else {
        Record(RecordType::ObjectNull);
    }
    Section(currencySectionName, {"normalCurrency"}, {primitiveMember, singleType});
    Int32(libraryId);
    Single(save.currencyManagerSaveData.normalCurrency);
    if (cases) {
        Cases(*cases, caseListId);
        Skins();
    }
    Record(RecordType::MessageEnd);
}

void LayoutWriter::Cases(const CaseSaveDataList& cases, std::int32_t listId) {
    std::int32_t listMetadata = 0;
    const std::int32_t arrayId = next++;
    ListRecord(listId, caseListName, "CaseSaveData[]", listMetadata, arrayId, cases.size());
    std::int32_t id = Elements(arrayId, "CaseSaveData", cases);
    std::int32_t caseMetadata = 0;
    // Ids of the records were given by Elements; identifiers and skin lists take new ones as they
    // are met. With two cases numbered 9 and 10, the first gets string 11 and list 12, the second
    // string 13 and list 14.
    for (const auto& record : cases) {
        if (!record) {
            continue;
        }
        ClassRecord(id++, RecordType::ClassWithMembersAndTypes, caseMetadata, [&] {
            Text("CaseSaveData");
            Names({"uniqueID", "skins"});
            Bytes({stringMember, systemClassMember});
            ClassOfLibrary(skinListName);
        });
        String(record->uniqueID);
        if (record->skins) {
            lists.push_back({record->skins.get(), next});
            Record(RecordType::MemberReference);
            Int32(next++);
        } else {
            Record(RecordType::ObjectNull);
        }
    }
    // Lists of no capacity share one empty array, as in .NET; looking it up again right after
    // itself takes no id.
    std::int32_t listMetadataOfSkins = 0;
    std::int32_t emptyId = 0;
    bool lastWasEmpty = false;
    for (const QueuedList& list : lists) {
        std::int32_t itemsId;
        if (list.skins->capacity() == 0 && emptyId != 0) {
            // Lists of capacity 0, 0, 4, 0 with the counter at 20 show the rule: the first takes
            // 20, the second reuses it, the third takes 21, and the fourth reuses 20 but uses up
            // 22, because another array was looked up in between. The next id is then 23.
            next += lastWasEmpty ? 0 : 1;
            itemsId = emptyId;
        } else {
            itemsId = next++;
            arrays.push_back({list.skins, itemsId});
            if (list.skins->capacity() == 0) {
                emptyId = itemsId;
            }
        }
        lastWasEmpty = list.skins->capacity() == 0;
        ListRecord(list.id, skinListName, "SkinSaveData[]", listMetadataOfSkins, itemsId,
                   list.skins->size());
    }
}

void LayoutWriter::Skins() {
    std::int32_t id = 0;
    for (const QueuedList& array : arrays) {
        const std::int32_t first = Elements(array.id, "SkinSaveData", *array.skins);
        // All arrays are written before the first skin record, so the ids they give run on without
        // a gap from one array to the next. The first array's start is therefore enough, and an
        // array without records returns the number that the next one begins with.
        id = id == 0 ? first : id;
    }
    std::int32_t skinMetadata = 0;
    for (const QueuedList& array : arrays) {
        for (const auto& skin : *array.skins) {
            if (!skin) {
                continue;
            }
            ClassRecord(id++, RecordType::ClassWithMembersAndTypes, skinMetadata, [&] {
                Text("SkinSaveData");
                Names({"uniqueID", "amountOwned"});
                Bytes({stringMember, primitiveMember, int32Type});
                Int32(libraryId);
            });
            String(skin->uniqueID);
            Int32(skin->amountOwned);
        }
    }
}

} // namespace

std::optional<SaveData> ReadSaveFileLayout(std::string_view bytes) {
    return LayoutReader(bytes).Read();
}

std::string WriteSaveFileLayout(const SaveData& save) {
    std::string out;
    // Identifiers are most of the file; every record adds a few bytes of its own.
    std::size_t size = 1024;
    if (const auto& cases = save.caseManagerSaveData.casesSaveData) {
        for (const auto& record : *cases) {
            // An estimate that saves growing the string while it is written. One case with an
            // identifier of 10 characters and three skins with 12 each gives 1024 + 42 + 48 + 108
            // = 1222.
            size += 32 + (record ? record->uniqueID.size() : 0);
            if (record && record->skins) {
                size += 48;
                for (const auto& skin : *record->skins) {
                    size += 24 + (skin ? skin->uniqueID.size() : 0);
                }
            }
        }
    }
    out.reserve(size);
    LayoutWriter(out).Write(save);
    return out;
}
