#include "game/save/SaveFileLayout.h"

#include "engine/files/Files.h"
#include "engine/nrbf/Reader.h"
#include "game/save/SaveFile.h"
#include "tests/engine/nrbf/SaveText.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Every kind of record the layout holds: nulls where the graph allows them, an empty and a
// missing identifier, identifiers outside ASCII, spare capacity.
SaveData Varied() {
    SaveData save;
    save.savedVersion = 2;
    save.adManagerSaveData = {17, true};
    save.audioManagerSaveData = {false, true, 0.25f, 1};
    save.currencyManagerSaveData.normalCurrency = 99.5f;
    auto cases = std::make_shared<CaseSaveDataList>();
    cases->reserve(300);
    for (int c = 0; c < 3; ++c) {
        auto record = std::make_shared<CaseSaveData>();
        record->uniqueID = c == 1 ? "" : "Käfig " + std::to_string(c);
        record->skins = std::make_shared<SkinSaveDataList>(MakeSkinRecords(4 + c));
        for (int s = 0; s < 4 + c; ++s) {
            (*record->skins)[s]->uniqueID = "skin ✓ " + std::to_string(c * 10 + s);
            (*record->skins)[s]->amountOwned = s - 1;
        }
        record->skins->at(1) = nullptr;
        cases->push_back(record);
    }
    cases->push_back(nullptr);
    cases->push_back(std::make_shared<CaseSaveData>()); // no skins list
    save.caseManagerSaveData.casesSaveData = cases;
    return save;
}

// Both readers' records, compared by what they encode to: every value, null and capacity.
std::string ThroughGeneralReader(const std::string& bytes) {
    return EncodeSaveFile(DecodeSaveMessage(bytes));
}

} // namespace

TEST(SaveFileLayout, ReadsWhatTheGameAndMonoWriteAsTheGeneralReaderDoes) {
    SaveData noCases;
    SaveData emptyCases;
    emptyCases.caseManagerSaveData.casesSaveData = std::make_shared<CaseSaveDataList>();
    emptyCases.caseManagerSaveData.casesSaveData->reserve(1);
    std::vector<std::pair<std::string, std::string>> files = {
        {"varied", EncodeSaveFile(Varied())},
        {"no case list", EncodeSaveFile(noCases)},
        {"an empty case list", EncodeSaveFile(emptyCases)},
    };
    for (const char* shape : {"empty", "many", "unicode"}) {
        const auto path =
            std::filesystem::path(CASEROLL_TEST_DATA_DIR) / "nrbf" / (std::string(shape) + ".dat");
        files.emplace_back(std::string("Mono's ") + shape, Engine::Files::ReadAll(path));
    }
    for (const auto& [name, bytes] : files) {
        const std::optional<SaveData> direct = ReadSaveFileLayout(bytes);
        ASSERT_TRUE(direct) << name << " is not read as the game's layout";
        EXPECT_EQ(EncodeSaveFile(*direct), ThroughGeneralReader(bytes)) << name;
    }
}

TEST(SaveFileLayout, LeavesOtherLayoutsToTheGeneralReader) {
    // The same records in another order: references now point forward and back.
    for (const char* shape : {"many", "capacity"}) {
        const std::string mono = Engine::Files::ReadAll(
            std::filesystem::path(CASEROLL_TEST_DATA_DIR) / "nrbf" / (std::string(shape) + ".dat"));
        const std::string regrouped =
            SaveText::Regroup(Engine::Nrbf::Reader().Read(mono).Value(), mono);
        EXPECT_FALSE(ReadSaveFileLayout(regrouped)) << shape;
        EXPECT_EQ(EncodeSaveFile(DecodeSaveFile(regrouped)), EncodeSaveFile(DecodeSaveFile(mono)))
            << shape;
    }
    // Identifiers that are one string, referred to again by id.
    const std::string interned = Engine::Files::ReadAll(
        std::filesystem::path(CASEROLL_TEST_DATA_DIR) / "nrbf" / "capacity.dat");
    EXPECT_FALSE(ReadSaveFileLayout(interned));
    EXPECT_EQ(
        DecodeSaveFile(interned).caseManagerSaveData.casesSaveData->at(4)->skins->at(4)->uniqueID,
        "C");
}

TEST(SaveFileLayout, AcceptsNoChangedByteTheGeneralReaderReadsOtherwise) {
    const std::string original = EncodeSaveFile(Varied());
    std::vector<std::string> mutants;
    for (std::size_t at = 0; at < original.size(); ++at) {
        for (int delta : {1, -1, 0x80}) {
            std::string changed = original;
            changed[at] = static_cast<char>(changed[at] + delta);
            mutants.push_back(std::move(changed));
        }
        mutants.push_back(original.substr(0, at));
    }
    int accepted = 0;
    for (const std::string& bytes : mutants) {
        const std::optional<SaveData> direct = ReadSaveFileLayout(bytes);
        if (!direct) {
            continue;
        }
        ++accepted;
        std::string general;
        try {
            general = ThroughGeneralReader(bytes);
        } catch (const SaveFormatError& error) {
            ADD_FAILURE() << "the layout reads a file the general reader refuses: " << error.what();
            continue;
        }
        EXPECT_EQ(EncodeSaveFile(*direct), general);
    }
    // Changed values (counts, volumes, identifiers' letters) stay in the layout.
    EXPECT_GT(accepted, 100);
}
