#include "game/save/SaveFileLayout.h"

#include "engine/nrbf/List.h"
#include "engine/nrbf/RecordType.h"
#include "engine/text/Utf8.h"
#include "game/save/SaveGraph.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

using Engine::Nrbf::RecordType;

// BinaryType and PrimitiveType codes of the members' descriptions.
constexpr std::uint8_t primitiveMember = 0;
constexpr std::uint8_t stringMember = 1;
constexpr std::uint8_t systemClassMember = 3;
constexpr std::uint8_t classMember = 4;
constexpr std::uint8_t booleanType = 1;
constexpr std::uint8_t int32Type = 8;
constexpr std::uint8_t singleType = 11;

// One pass over the bytes, expecting each record where the game's writer puts it. Every check
// that fails says only "not this layout"; the general reader then finds out what it is.
class LayoutReader {
public:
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
        std::int32_t id;
        CaseSaveData* owner;
        std::uint32_t count;
    };
    struct PendingSkin {
        std::int32_t id;
        SkinSaveData* record;
    };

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
        std::int32_t id;
        return Is(RecordType::ClassWithMembersAndTypes) && NewId(id) && IsText(name) &&
               Names(members) && Are(types);
    }
    // A member that refers to an object (its id) or is null (0).
    bool Reference(std::int32_t& id) {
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
    if (!Is(RecordType::SerializedStreamHeader) || !Int32(rootId) || !Int32(headerId) ||
        !IsInt32(1) || !IsInt32(0) || !Is(RecordType::BinaryLibrary) || !Int32(libraryId) ||
        !Text(library)) {
        return false;
    }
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
// past the count must be null.
bool LayoutReader::Elements(std::int32_t arrayId, std::string_view element, std::uint32_t count,
                            std::uint32_t& capacity) {
    std::int32_t length;
    if (!Is(RecordType::BinaryArray) || !IsNewId(arrayId) || !Is(0) || !IsInt32(1) ||
        !Int32(length) || length < 0 || static_cast<std::size_t>(length) > size - at ||
        static_cast<std::uint32_t>(length) < count || !Is(classMember) ||
        !ClassOfLibrary(element)) {
        return false;
    }
    capacity = static_cast<std::uint32_t>(length);
    elements.clear();
    while (elements.size() < capacity) {
        std::int32_t nulls = 1;
        if (Is(RecordType::MemberReference)) {
            std::int32_t id;
            if (elements.size() >= count || !Int32(id) || id == 0) {
                return false;
            }
            elements.push_back(id);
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
        if (nulls < 1 || static_cast<std::uint32_t>(nulls) > capacity - elements.size()) {
            return false;
        }
        elements.insert(elements.end(), static_cast<std::size_t>(nulls), 0);
    }
    elements.resize(count);
    return true;
}

bool LayoutReader::StringMember(std::string& value) {
    if (Is(RecordType::ObjectNull)) {
        value.clear();
        return true;
    }
    std::int32_t id;
    std::string_view text;
    if (!Is(RecordType::BinaryObjectString) || !NewId(id) || !Text(text)) {
        return false;
    }
    value.assign(text);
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

} // namespace

std::optional<SaveData> ReadSaveFileLayout(std::string_view bytes) {
    return LayoutReader(bytes).Read();
}
