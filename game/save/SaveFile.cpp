/*
 * Turns the save records into NRBF bytes and back. Decoding first offers the bytes to the
 * fixed-layout reader and, when that declines, parses them into a general message, whose classes
 * are checked against expected shapes before their values are copied into records. Encoding for
 * the file goes to the fixed-layout writer, while a second encoder builds the same graph as a
 * general message. Failed steps of the general decoding surface as SaveFormatError. A member added
 * to a record has to be added to its shape, its reading, the builder and the fixed layout
 * together, since member counts are compared exactly.
 */
#include "game/save/SaveFile.h"

#include "engine/nrbf/List.h"
#include "engine/nrbf/Message.h"
#include "engine/nrbf/ObjectView.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "game/save/SaveFileLayout.h"
#include "game/save/SaveGraph.h"

#include <array>
#include <string>

namespace Nrbf = Engine::Nrbf;
using Nrbf::PrimitiveType;
using Nrbf::TypeSpec;
using Nrbf::Value;

namespace {

constexpr std::string_view adSection = adSectionName;
constexpr std::string_view audioSection = audioSectionName;
constexpr std::string_view caseSection = caseSectionName;
constexpr std::string_view currencySection = currencySectionName;

// ---- Reading: an allow-list of the record graph ----

template <class T> T Take(Nrbf::Result<T> result) {
    // Unwraps a result or throws its description, so the decoding below can be written as a
    // straight sequence with no checks between the steps.
    if (!result) {
        throw SaveFormatError(result.Description());
    }
    return std::move(result.Value());
}

// What a member must be: a primitive of a type, a string, a struct of a class, or a list of a
// record class. Library names are not compared, so another build's files read too.
struct Expected {
    enum class Kind { Primitive, String, Struct, List } kind;
    std::string_view name;
    PrimitiveType primitive = PrimitiveType::None;
    std::string_view className = {};
};

std::string_view KindName(Expected::Kind kind) {
    switch (kind) {
    case Expected::Kind::Primitive:
        return "a primitive";
    case Expected::Kind::String:
        return "a string";
    case Expected::Kind::Struct:
        return "a struct";
    case Expected::Kind::List:
        return "a list";
    }
    return "?";
}

// Compares what the message declares for a member, before any value is looked at. A primitive must
// agree in its exact type, so an Int32 where a Single belongs is a mismatch. A list is declared
// under a long generic name, of which just the element's class name is compared.
bool Matches(const Nrbf::Message& message, const Nrbf::MemberType& type, const Expected& expected) {
    using Nrbf::BinaryType;
    switch (expected.kind) {
    case Expected::Kind::Primitive:
        return type.binaryType == BinaryType::Primitive && type.primitiveType == expected.primitive;
    case Expected::Kind::String:
        return type.binaryType == BinaryType::String;
    case Expected::Kind::Struct:
        return type.binaryType == BinaryType::Class &&
               message.Text(type.className) == expected.className;
    case Expected::Kind::List:
        return type.binaryType == BinaryType::SystemClass &&
               Nrbf::ListElementName(message.Text(type.className)) == expected.className;
    }
    return false;
}

// Members may come in any order, but the set must be exact. The counts are compared first; once
// they agree and every expected name, all of them distinct, has been found, there is no room left
// for an extra member. With two expected members, a class holding uniqueID and amountOwned passes
// in either order, and one with a third member fails on the count.
void CheckShape(const Nrbf::ClassView& view, std::span<const Expected> members) {
    if (view.MemberCount() != members.size()) {
        throw SaveFormatError(view.Describe() + " has " + std::to_string(view.MemberCount()) +
                              " members where " + std::to_string(members.size()) + " belong");
    }
    for (const Expected& expected : members) {
        bool found = false;
        for (std::uint32_t i = 0; i < view.MemberCount() && !found; ++i) {
            if (view.MemberName(i) != expected.name) {
                continue;
            }
            found = true;
            if (!Matches(view.Owner(), view.DeclaredType(i), expected)) {
                throw SaveFormatError(view.Describe() + ": member '" + std::string(expected.name) +
                                      "' is " + view.Owner().TypeName(view.DeclaredType(i)) +
                                      ", not " + std::string(KindName(expected.kind)) + " " +
                                      std::string(expected.className));
            }
        }
        if (!found) {
            throw SaveFormatError(view.Describe() + " has no member '" +
                                  std::string(expected.name) + "'");
        }
    }
}

// Lets a shape be written inline at the call. The span refers to the braced list's own storage,
// which lasts until the call has returned, so the span must not be kept.
void CheckShape(const Nrbf::ClassView& view, std::initializer_list<Expected> members) {
    CheckShape(view, std::span<const Expected>(members.begin(), members.size()));
}

// A record class of the message, checked against its shape once: the positions of its members.
class RecordShape {
public:
    RecordShape(std::string_view className, std::span<const Expected> members)
        : name(className), expected(members) {}

    // The values of `object`, a record of this class (checked the first time the class is seen).
    std::span<const Value> ValuesOf(const Nrbf::Message& message, Nrbf::ObjectIndex object) {
        if (message.Kind(object) != Nrbf::ObjectKind::Class) {
            throw SaveFormatError(Nrbf::ObjectView(message, object).Describe() + " is not a " +
                                  std::string(name) + " record");
        }
        Nrbf::ClassIndex type = message.ClassOf(object);
        // The cache holds one class. Records of the same class skip the check, while a record
        // whose class has another index is checked again and the positions are rebuilt, since a
        // message may describe a like-named class more than once with its members in another
        // order.
        if (!checked || type != checkedType) {
            Nrbf::ClassView view = Take(Nrbf::ObjectView(message, object).AsClass(name));
            CheckShape(view, expected);
            positions.clear();
            for (const Expected& member : expected) {
                // CheckShape has just shown that the name exists, which is why the lookup is
                // dereferenced without a test.
                positions.push_back(*message.FindMember(type, member.name));
            }
            checkedType = type;
            checked = true;
        }
        return message.MemberValues(object);
    }
    // Maps a member's place in the shape to its place in the file's class. If the file lists
    // amountOwned before uniqueID, Position(0) is 1 and Position(1) is 0. The answer belongs to
    // the class last passed through ValuesOf, so ValuesOf has to come first.
    std::uint32_t Position(std::size_t member) const { return positions[member]; }

private:
    std::string_view name;
    std::span<const Expected> expected;
    std::vector<std::uint32_t> positions;
    Nrbf::ClassIndex checkedType{};
    bool checked = false;
};

// A string member's text; a null string reads as the empty identifier.
std::string StringValue(const Nrbf::Message& message, Value value, std::string_view what) {
    if (value.IsNull()) {
        return {};
    }
    if (!value.IsObject() || message.Kind(value.Object()) != Nrbf::ObjectKind::String) {
        throw SaveFormatError(std::string(what) + " is not a string");
    }
    return std::string(message.StringOf(value.Object()));
}

// The element at `index` of a list of records: a record object, or null.
std::optional<Nrbf::ObjectIndex> RecordAt(const Nrbf::ListView& list, std::uint32_t index) {
    // Null is a permitted element and is told apart from an element of the wrong kind, which
    // throws. The callers store a null pointer for it, so the records after it keep their index.
    Value element = list.At(index);
    if (element.IsNull()) {
        return std::nullopt;
    }
    if (!element.IsObject()) {
        throw SaveFormatError(list.Describe() + ": element " + std::to_string(index) +
                              " is not a record");
    }
    return element.Object();
}

// The order here is what Position(0) and Position(1) refer to in ReadSkins, so the two have to be
// changed together.
const std::array<Expected, 2> skinShape{
    {{Expected::Kind::String, "uniqueID"},
     {Expected::Kind::Primitive, "amountOwned", PrimitiveType::Int32}}};
const std::array<Expected, 2> caseShape{
    {{Expected::Kind::String, "uniqueID"},
     {Expected::Kind::List, "skins", PrimitiveType::None, "SkinSaveData"}}};

std::shared_ptr<SkinSaveDataList> ReadSkins(const Nrbf::Message& message, Value listValue,
                                            RecordShape& shape) {
    // A missing list stays a null pointer, distinct from an empty list, which becomes an empty
    // vector.
    if (listValue.IsNull()) {
        return nullptr;
    }
    Nrbf::ListView list =
        Take(Nrbf::ListView::From(Nrbf::ObjectView(message, listValue.Object()), "SkinSaveData"));
    // The loop relies on getting one existing record per element: it dereferences them unchecked,
    // fills them in place and resets the pointer where the file has null.
    auto skins = std::make_shared<SkinSaveDataList>(MakeSkinRecords(list.Count()));
    for (std::uint32_t i = 0; i < list.Count(); ++i) {
        std::optional<Nrbf::ObjectIndex> object = RecordAt(list, i);
        if (!object) {
            (*skins)[i] = nullptr;
            continue;
        }
        std::span<const Value> values = shape.ValuesOf(message, *object);
        SkinSaveData& skin = *(*skins)[i];
        skin.uniqueID = StringValue(message, values[shape.Position(0)], "a skin record's uniqueID");
        skin.amountOwned = values[shape.Position(1)].AsInt32();
    }
    return skins;
}

std::shared_ptr<CaseSaveDataList> ReadCases(const Nrbf::ClassView& section) {
    const Nrbf::Message& message = section.Owner();
    std::optional<Nrbf::ObjectView> object = Take(section.GetObject("casesSaveData"));
    if (!object) {
        return nullptr;
    }
    Nrbf::ListView list = Take(Nrbf::ListView::From(*object, "CaseSaveData"));
    // These two live outside the loop so that the skin class is checked once for the whole save
    // and not again for each case's list.
    RecordShape caseRecords("CaseSaveData", caseShape);
    RecordShape skinRecords("SkinSaveData", skinShape);
    auto cases = std::make_shared<CaseSaveDataList>();
    // The encoders write a vector's capacity as the length of its array, so the file's capacity is
    // carried over into the case list and not only its count.
    cases->reserve(list.Capacity());
    for (std::uint32_t i = 0; i < list.Count(); ++i) {
        std::optional<Nrbf::ObjectIndex> record = RecordAt(list, i);
        if (!record) {
            cases->push_back(nullptr);
            continue;
        }
        std::span<const Value> values = caseRecords.ValuesOf(message, *record);
        auto caseRecord = std::make_shared<CaseSaveData>();
        caseRecord->uniqueID =
            StringValue(message, values[caseRecords.Position(0)], "a case record's uniqueID");
        caseRecord->skins = ReadSkins(message, values[caseRecords.Position(1)], skinRecords);
        cases->push_back(std::move(caseRecord));
    }
    return cases;
}

// ---- Writing ----

// Builds the message of one save. Each record's identifier is its own string object, as it is in
// the running game.
class SaveMessageBuilder {
public:
    // The whole message is built in the constructor. The old contents are cleared first because
    // the caller reuses one message for save after save, and the classes are declared before any
    // object is added, since each object is added under one of them.
    SaveMessageBuilder(const SaveData& saveData, Nrbf::Message& into) : message(into) {
        message.Clear();
        ReserveFor(saveData);
        classes = DeclareSaveClasses(message, saveModuleIdentity);
        const auto ad = classes.adSection;
        const auto audio = classes.audioSection;
        const auto cases = classes.caseSection;
        const auto currency = classes.currencySection;
        const auto root = classes.saveData;

        Nrbf::ObjectIndex rootObject = message.AddObject(root);
        message.SetMember(rootObject, "savedVersion", Value::Single(saveData.savedVersion));

        // The sections are added as structs and the root and the records as objects, which agrees
        // with the Struct entries that decoding checks the root against.
        auto adObject = message.AddStruct(ad);
        message.SetMember(adObject, "playedGames",
                          Value::Int32(saveData.adManagerSaveData.playedGames));
        message.SetMember(adObject, "removedAdvertisements",
                          Value::Boolean(saveData.adManagerSaveData.removedAdvertisements));
        message.SetMember(rootObject, "adManagerSaveData", Value::Reference(adObject));

        const auto& settings = saveData.audioManagerSaveData;
        auto audioObject = message.AddStruct(audio);
        message.SetMember(audioObject, "soundOn", Value::Boolean(settings.soundOn));
        message.SetMember(audioObject, "musicOn", Value::Boolean(settings.musicOn));
        message.SetMember(audioObject, "soundVolume", Value::Single(settings.soundVolume));
        message.SetMember(audioObject, "musicVolume", Value::Single(settings.musicVolume));
        message.SetMember(rootObject, "audioManagerSaveData", Value::Reference(audioObject));

        auto casesObject = message.AddStruct(cases);
        message.SetMember(casesObject, "casesSaveData",
                          CaseListValue(saveData.caseManagerSaveData.casesSaveData));
        message.SetMember(rootObject, "caseManagerSaveData", Value::Reference(casesObject));

        auto currencyObject = message.AddStruct(currency);
        message.SetMember(currencyObject, "normalCurrency",
                          Value::Single(saveData.currencyManagerSaveData.normalCurrency));
        message.SetMember(rootObject, "currencyManagerSaveData", Value::Reference(currencyObject));
        message.SetRoot(rootObject);
    }

    Nrbf::Message& message;

private:
    // Per record: the record, its identifier, its list and the list's array; the fixed part is
    // the root, the sections and the class names.
    void ReserveFor(const SaveData& saveData) {
        // Worked through for one case in a list of capacity 1, with three skins in a list of
        // capacity 4: 16 + 2 + 4 + 6 = 28 objects and 32 + 3 + 1 + 5 + 4 + 6 = 51 values, plus
        // 1024 characters and the identifiers' lengths. Null records are counted as if present, so
        // the sums can come out higher than needed.
        std::size_t objects = 16;
        std::size_t values = 32;
        std::size_t text = 1024;
        if (const auto& cases = saveData.caseManagerSaveData.casesSaveData) {
            objects += 2 + cases->size() * 4;
            values += 3 + cases->capacity() + cases->size() * 5;
            for (const auto& record : *cases) {
                if (!record) {
                    continue;
                }
                text += record->uniqueID.size();
                if (record->skins) {
                    objects += record->skins->size() * 2;
                    values += record->skins->capacity() + record->skins->size() * 2;
                    for (const auto& skin : *record->skins) {
                        text += skin ? skin->uniqueID.size() : 0;
                    }
                }
            }
        }
        message.Reserve(objects, values, text);
    }

    Value StringValue(const std::string& text) { return Value::Reference(message.AddString(text)); }

    template <class Record, class WriteRecord>
    Value ListValue(const std::shared_ptr<std::vector<std::shared_ptr<Record>>>& records,
                    const Nrbf::ListType& type, WriteRecord&& writeRecord) {
        // writeRecord adds a record's objects to the message and returns the reference to it. It
        // runs while the elements are gathered, so a list's records, and the skins nested in a
        // case, are in the message before the list that refers to them. Null records skip it and
        // stay null elements at their index.
        if (!records) {
            return Value::Null();
        }
        std::vector<Value> values;
        values.reserve(records->size());
        for (const auto& record : *records) {
            values.push_back(record ? writeRecord(*record) : Value::Null());
        }
        // The unused room is part of what is written: a vector of 3 records with capacity 4 is
        // handed over as three values and a capacity of 4.
        auto capacity = static_cast<std::uint32_t>(records->capacity());
        return Value::Reference(Nrbf::AddList(message, type, values, capacity));
    }

    Value CaseListValue(const std::shared_ptr<CaseSaveDataList>& records) {
        return ListValue(records, classes.caseList, [&](const CaseSaveData& record) {
            auto object = message.AddObject(classes.caseRecord);
            // These members are set by position, not by name: 0 is uniqueID and 1 the skin list
            // here, 0 uniqueID and 1 amountOwned for a skin. The numbers have to follow the order
            // in which DeclareSaveClasses declares the members.
            message.SetMember(object, 0u, StringValue(record.uniqueID));
            message.SetMember(
                object, 1u,
                ListValue(record.skins, classes.skinList, [&](const SkinSaveData& skin) {
                    auto skinObject = message.AddObject(classes.skinRecord);
                    message.SetMember(skinObject, 0u, StringValue(skin.uniqueID));
                    message.SetMember(skinObject, 1u, Value::Int32(skin.amountOwned));
                    return Value::Reference(skinObject);
                }));
            return Value::Reference(object);
        });
    }

    SaveClasses classes;
};

} // namespace

std::string EncodeSaveFile(const SaveData& saveData) {
    return WriteSaveFileLayout(saveData);
}

std::string EncodeSaveMessage(const SaveData& saveData) {
    // Saves come often and all from the main thread: the message and the writer keep their
    // tables' room between them.
    static Nrbf::Message message;
    static Nrbf::Writer writer;
    SaveMessageBuilder builder(saveData, message);
    return Take(writer.Write(builder.message));
}

SaveData DecodeSaveFile(std::string bytes) {
    // The layout reader gets just a view, so the bytes are still whole when it declines and can
    // then be moved to the general reader. It declines for damaged input as well, which leaves the
    // error message to the second reading.
    if (std::optional<SaveData> save = ReadSaveFileLayout(bytes)) {
        return std::move(*save);
    }
    return DecodeSaveMessage(std::move(bytes));
}

SaveData DecodeSaveMessage(std::string bytes) {
    Nrbf::Message message = Take(Nrbf::Reader().Read(std::move(bytes)));
    if (!message.HasRoot()) {
        throw SaveFormatError("the message has no root object");
    }
    Nrbf::ClassView root = Take(Nrbf::ObjectView(message, message.Root()).AsClass("SaveData"));
    CheckShape(root,
               {{Expected::Kind::Primitive, "savedVersion", PrimitiveType::Single},
                {Expected::Kind::Struct, "adManagerSaveData", PrimitiveType::None, adSection},
                {Expected::Kind::Struct, "audioManagerSaveData", PrimitiveType::None, audioSection},
                {Expected::Kind::Struct, "caseManagerSaveData", PrimitiveType::None, caseSection},
                {Expected::Kind::Struct, "currencyManagerSaveData", PrimitiveType::None,
                 currencySection}});
    // Filled step by step, but a throw at any later step discards it, so the caller gets a
    // complete save or an exception.
    SaveData saveData;
    saveData.savedVersion = Take(root.GetSingle("savedVersion"));

    Nrbf::ClassView ad = Take(root.GetStruct("adManagerSaveData", adSection));
    CheckShape(ad, {{Expected::Kind::Primitive, "playedGames", PrimitiveType::Int32},
                    {Expected::Kind::Primitive, "removedAdvertisements", PrimitiveType::Boolean}});
    saveData.adManagerSaveData.playedGames = Take(ad.GetInt32("playedGames"));
    saveData.adManagerSaveData.removedAdvertisements = Take(ad.GetBoolean("removedAdvertisements"));

    Nrbf::ClassView audio = Take(root.GetStruct("audioManagerSaveData", audioSection));
    CheckShape(audio, {{Expected::Kind::Primitive, "soundOn", PrimitiveType::Boolean},
                       {Expected::Kind::Primitive, "musicOn", PrimitiveType::Boolean},
                       {Expected::Kind::Primitive, "soundVolume", PrimitiveType::Single},
                       {Expected::Kind::Primitive, "musicVolume", PrimitiveType::Single}});
    auto& settings = saveData.audioManagerSaveData;
    settings.soundOn = Take(audio.GetBoolean("soundOn"));
    settings.musicOn = Take(audio.GetBoolean("musicOn"));
    settings.soundVolume = Take(audio.GetSingle("soundVolume"));
    settings.musicVolume = Take(audio.GetSingle("musicVolume"));

    Nrbf::ClassView cases = Take(root.GetStruct("caseManagerSaveData", caseSection));
    CheckShape(cases,
               {{Expected::Kind::List, "casesSaveData", PrimitiveType::None, "CaseSaveData"}});
    saveData.caseManagerSaveData.casesSaveData = ReadCases(cases);

    Nrbf::ClassView currency = Take(root.GetStruct("currencyManagerSaveData", currencySection));
    CheckShape(currency, {{Expected::Kind::Primitive, "normalCurrency", PrimitiveType::Single}});
    saveData.currencyManagerSaveData.normalCurrency = Take(currency.GetSingle("normalCurrency"));
    return saveData;
}
