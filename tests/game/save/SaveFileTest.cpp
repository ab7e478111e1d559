/*
 * Checks the save format from both sides: that a sample survives encoding and decoding, and that
 * the decoder refuses what does not fit the game's records. Build puts together a message by hand
 * with the general NRBF classes, without the game's own encoder, so the decoder is also tried on a
 * graph from elsewhere. FailureOf reduces a decoding attempt to a string, which lets the tests
 * check success and the wording of a refusal in the same way.
 */
#include "game/save/SaveFile.h"

#include "engine/files/Files.h"
#include "engine/nrbf/List.h"
#include "engine/nrbf/Message.h"
#include "engine/nrbf/Writer.h"

#include <cmath>
#include <gtest/gtest.h>

namespace Nrbf = Engine::Nrbf;
using Nrbf::PrimitiveType;
using Nrbf::TypeSpec;
using Nrbf::Value;

namespace {

// Packs the awkward values into one save: a NaN, a negative amount, a null skin, a case without a
// skins list, a null case and spare capacity.
SaveData Sample() {
    SaveData save;
    save.savedVersion = 3;
    save.adManagerSaveData = {9, true};
    save.audioManagerSaveData = {true, false, 0.5f, std::nanf("")};
    save.currencyManagerSaveData.normalCurrency = -12.25f;
    auto cases = std::make_shared<CaseSaveDataList>();
    // Three records go into four places, so the reader can be checked for keeping the capacity
    // apart from the count.
    cases->reserve(4);
    auto record = std::make_shared<CaseSaveData>();
    record->uniqueID = "Q2FzZQ==";
    record->skins = std::make_shared<SkinSaveDataList>(MakeSkinRecords(2));
    record->skins->at(0)->uniqueID = "w4Q=";
    record->skins->at(0)->amountOwned = 7;
    record->skins->at(1) = nullptr;
    cases->push_back(record);
    // Its skins pointer is never set, so it must come back as null and not as an empty list.
    auto bare = std::make_shared<CaseSaveData>();
    bare->uniqueID = "";
    cases->push_back(bare);
    cases->push_back(nullptr);
    save.caseManagerSaveData.casesSaveData = cases;
    return save;
}

// A save graph like the game's, with one thing changed, to check what the reader refuses.
struct Variation {
    // The defaults describe a graph that the reader accepts. A test changes a single field, so a
    // refusal can be put down to that one difference.
    std::string_view rootClass = "SaveData";
    std::string_view skinClass = "SkinSaveData";
    TypeSpec amountOwned = TypeSpec::Primitive(PrimitiveType::Int32);
    bool extraCurrencyMember = false;
};

// Declares the classes first and then creates the objects from them, as each object needs the
// handle of its class. The library name is not the game's, so a successful read shows that the
// reader does not insist on it.
std::string Build(const Variation& v) {
    Nrbf::Message m;
    auto lib = m.AddLibrary("Another.Build, Version=2.0.0.0, Culture=neutral, PublicKeyToken=null");
    auto skinList = Nrbf::AddListType(m, v.skinClass, lib);
    auto caseList = Nrbf::AddListType(m, "CaseSaveData", lib);
    // The list classes get their full names from AddListType, and the members that hold such lists
    // must be declared with exactly these names.
    const std::string skinListName(m.ClassName(skinList.listClass));
    const std::string caseListName(m.ClassName(caseList.listClass));
    // The skin class takes the same name as the element type of its list, so a renamed class stays
    // consistent within the message and only the name itself can be refused.
    auto skin = m.AddClass(v.skinClass, lib,
                           {{"uniqueID", TypeSpec::String()}, {"amountOwned", v.amountOwned}});
    auto record = m.AddClass(
        "CaseSaveData", lib,
        {{"uniqueID", TypeSpec::String()}, {"skins", TypeSpec::SystemClass(skinListName)}});
    auto ad = m.AddClass("ADManager+ClassSaveData", lib,
                         {{"playedGames", TypeSpec::Primitive(PrimitiveType::Int32)},
                          {"removedAdvertisements", TypeSpec::Primitive(PrimitiveType::Boolean)}});
    auto audio = m.AddClass("AudioManager+ClassSaveData", lib,
                            {{"soundOn", TypeSpec::Primitive(PrimitiveType::Boolean)},
                             {"musicOn", TypeSpec::Primitive(PrimitiveType::Boolean)},
                             {"soundVolume", TypeSpec::Primitive(PrimitiveType::Single)},
                             {"musicVolume", TypeSpec::Primitive(PrimitiveType::Single)}});
    auto cases = m.AddClass("CaseManager+ClassSaveData", lib,
                            {{"casesSaveData", TypeSpec::SystemClass(caseListName)}});
    std::vector<Nrbf::MemberSpec> currencyMembers{
        {"normalCurrency", TypeSpec::Primitive(PrimitiveType::Single)}};
    // The extra member changes the shape of the class alone; no value is set for it.
    if (v.extraCurrencyMember) {
        currencyMembers.push_back({"premiumCurrency", TypeSpec::Primitive(PrimitiveType::Single)});
    }
    auto currency = m.AddClass("CurrencyManager+ClassSaveData", lib, currencyMembers);
    auto root = m.AddClass(
        v.rootClass, lib,
        {{"savedVersion", TypeSpec::Primitive(PrimitiveType::Single)},
         {"adManagerSaveData", TypeSpec::Class("ADManager+ClassSaveData", lib)},
         {"audioManagerSaveData", TypeSpec::Class("AudioManager+ClassSaveData", lib)},
         {"caseManagerSaveData", TypeSpec::Class("CaseManager+ClassSaveData", lib)},
         {"currencyManagerSaveData", TypeSpec::Class("CurrencyManager+ClassSaveData", lib)}});
    auto rootObject = m.AddObject(root);
    m.SetMember(rootObject, "savedVersion", Value::Single(1));
    // The case manager's struct is left out here because it needs its list of records, which is
    // built from the inside out below.
    for (auto [member, type] : {std::pair{"adManagerSaveData", ad},
                                {"audioManagerSaveData", audio},
                                {"currencyManagerSaveData", currency}}) {
        m.SetMember(rootObject, member, Value::Reference(m.AddStruct(type)));
    }
    auto skinObject = m.AddObject(skin);
    // Nothing sets amountOwned, so the same code works whichever type the variation gives it.
    m.SetMember(skinObject, "uniqueID", Value::Reference(m.AddString("QQ==")));
    auto caseObject = m.AddObject(record);
    m.SetMember(caseObject, "uniqueID", Value::Reference(m.AddString("Qg==")));
    std::vector<Value> skins{Value::Reference(skinObject)};
    m.SetMember(caseObject, "skins", Value::Reference(Nrbf::AddList(m, skinList, skins, 1)));
    auto casesObject = m.AddStruct(cases);
    std::vector<Value> records{Value::Reference(caseObject)};
    m.SetMember(casesObject, "casesSaveData",
                Value::Reference(Nrbf::AddList(m, caseList, records, 1)));
    // Attached only now that the skin, its list, the case and the list of cases exist.
    m.SetMember(rootObject, "caseManagerSaveData", Value::Reference(casesObject));
    m.SetRoot(rootObject);
    return Nrbf::Writer().Write(m).Value();
}

// Returns "read" on success and the error's message on a refusal. Only SaveFormatError is caught,
// so another kind of exception escapes and fails the test.
std::string FailureOf(std::string bytes) {
    try {
        DecodeSaveFile(std::move(bytes));
        return "read";
    } catch (const SaveFormatError& error) {
        return error.what();
    }
}

} // namespace

TEST(SaveFile, ReadsBackWhatItWrites) {
    SaveData read = DecodeSaveFile(EncodeSaveFile(Sample()));
    EXPECT_EQ(read.savedVersion, 3.0f);
    EXPECT_EQ(read.adManagerSaveData.playedGames, 9);
    EXPECT_TRUE(read.adManagerSaveData.removedAdvertisements);
    EXPECT_TRUE(read.audioManagerSaveData.soundOn);
    EXPECT_FALSE(read.audioManagerSaveData.musicOn);
    EXPECT_EQ(read.audioManagerSaveData.soundVolume, 0.5f);
    // NaN is not equal to itself, so EXPECT_EQ could not confirm it.
    EXPECT_TRUE(std::isnan(read.audioManagerSaveData.musicVolume));
    EXPECT_EQ(read.currencyManagerSaveData.normalCurrency, -12.25f);
    const auto& cases = *read.caseManagerSaveData.casesSaveData;
    ASSERT_EQ(cases.size(), 3u);
    // The list holds 3 records, yet the capacity of 4 reserved in Sample comes back as well.
    EXPECT_EQ(cases.capacity(), 4u);
    EXPECT_EQ(cases[0]->uniqueID, "Q2FzZQ==");
    ASSERT_EQ(cases[0]->skins->size(), 2u);
    EXPECT_EQ(cases[0]->skins->at(0)->uniqueID, "w4Q=");
    EXPECT_EQ(cases[0]->skins->at(0)->amountOwned, 7);
    EXPECT_EQ(cases[0]->skins->at(1), nullptr);
    EXPECT_EQ(cases[1]->skins, nullptr);
    EXPECT_EQ(cases[2], nullptr);
}

TEST(SaveFile, ReadsAnotherBuildsGraphAndIgnoresTheBytesAfterTheEnd) {
    std::string bytes = Build({});
    // The reader must stop at the end of the message, so leftover bytes behind it do no harm.
    EXPECT_EQ(FailureOf(bytes + "old tail left by a longer save"), "read");
    SaveData read = DecodeSaveFile(bytes);
    EXPECT_EQ(read.caseManagerSaveData.casesSaveData->at(0)->skins->at(0)->uniqueID, "QQ==");
}

TEST(SaveFile, RefusesGraphsThatAreNotTheGamesRecords) {
    struct Case {
        const char* name;
        Variation variation;
        const char* mentions;
    };
    // Each row pairs one change with the class or member name that the refusal has to mention.
    const Case cases[] = {
        {"another root", {.rootClass = "Inventory"}, "SaveData"},
        {"another record class", {.skinClass = "ItemSaveData"}, "SkinSaveData"},
        {"a member of another type",
         {.amountOwned = TypeSpec::Primitive(PrimitiveType::Single)},
         "amountOwned"},
        {"an extra member", {.extraCurrencyMember = true}, "CurrencyManager+ClassSaveData"},
    };
    for (const Case& c : cases) {
        std::string failure = FailureOf(Build(c.variation));
        // Checked separately so that a graph read by mistake is reported as such, and not only as
        // a missing word in the message.
        EXPECT_NE(failure, "read") << c.name;
        EXPECT_NE(failure.find(c.mentions), std::string::npos) << c.name << ": " << failure;
    }
}

TEST(SaveFile, RefusesStreamsThatAreNotAMessage) {
    std::string whole = EncodeSaveFile(Sample());
    // The cuts leave nothing, a single byte, a third of the stream, and all but its last byte,
    // which shows that even a nearly whole message is refused.
    for (std::size_t length :
         {std::size_t{0}, std::size_t{1}, whole.size() / 3, whole.size() - 1}) {
        EXPECT_NE(FailureOf(whole.substr(0, length)), "read") << length;
    }
    // Found by fuzzing: a case list whose elements are strings, not records.
    std::string strings = FailureOf(
        Engine::Files::ReadAll(std::string(CASEROLL_TEST_DATA_DIR) + "/save/list-of-strings.dat"));
    // The message must show that the element's type was the reason, not merely that the read
    // failed.
    EXPECT_NE(strings.find("is not a"), std::string::npos) << strings;
}
