/*
 * Holds the direct reader and writer of the save layout against the general ones, which serve as
 * the reference. Save graphs, some built by hand and some random, must encode to the same bytes
 * both ways, and whatever the direct reader accepts must match what the general reader makes of
 * it. Records are compared by encoding them again, which covers nested lists and nulls without a
 * comparison for each type. Where the layout differs, the direct reader has to return nothing
 * instead of a wrong answer.
 */
#include "game/save/SaveFileLayout.h"

#include "engine/files/Files.h"
#include "engine/nrbf/Reader.h"
#include "game/save/SaveFile.h"
#include "tests/engine/nrbf/SaveText.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <stdexcept>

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
    // Five entries follow, so most of this capacity stays spare and the encoding has to deal with
    // it.
    cases->reserve(300);
    for (int c = 0; c < 3; ++c) {
        auto record = std::make_shared<CaseSaveData>();
        // The middle case gets the empty identifier; the others contain a letter outside ASCII,
        // whose byte length differs from its character count.
        record->uniqueID = c == 1 ? "" : "Käfig " + std::to_string(c);
        record->skins = std::make_shared<SkinSaveDataList>(MakeSkinRecords(4 + c));
        for (int s = 0; s < 4 + c; ++s) {
            (*record->skins)[s]->uniqueID = "skin ✓ " + std::to_string(c * 10 + s);
            (*record->skins)[s]->amountOwned = s - 1;
        }
        // Done after the loop, which still dereferences each skin.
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

// A random graph of the game's records: nulls, missing and empty lists of any capacity
// (lists of none share one array), empty identifiers and ones outside ASCII.
SaveData RandomSave(std::mt19937& random) {
    // Gives a number from 0 to below - 1, so pick(6) == 0 holds about one time in six.
    const auto pick = [&](int below) { return static_cast<int>(random() % below); };
    const char* const names[] = {"", "QQ==", "Käfig ✓ 箱", "😀", "U2tpbiAxLzEgfCBGYWN0b3J5IE5ldw=="};
    SaveData save;
    save.savedVersion = static_cast<float>(pick(4));
    save.adManagerSaveData = {pick(1000) - 500, pick(2) == 1};
    save.audioManagerSaveData = {pick(2) == 1, pick(2) == 1, 0.1f * pick(11), 0.1f * pick(11)};
    save.currencyManagerSaveData.normalCurrency = 0.5f * pick(100000);
    if (pick(8) == 0) {
        return save; // no case list
    }
    auto cases = std::make_shared<CaseSaveDataList>();
    // Reserves 0, 4 or 8 places for at most 5 records, so the list may have spare room or may have
    // to grow.
    cases->reserve(pick(3) * 4);
    for (int c = pick(6); c > 0; --c) {
        if (pick(6) == 0) {
            cases->push_back(nullptr);
            continue;
        }
        auto record = std::make_shared<CaseSaveData>();
        record->uniqueID = names[pick(5)];
        if (pick(6) != 0) {
            // About a third of the lists are forced to be empty, a case that pick(300) alone would
            // give only once in 300.
            const int count = pick(3) == 0 ? 0 : pick(300);
            record->skins = std::make_shared<SkinSaveDataList>(MakeSkinRecords(count));
            // The first factor is 0 in a third of the cases, which leaves the list without extra
            // capacity; otherwise up to 598 places are added.
            record->skins->reserve(count + pick(3) * pick(300));
            for (auto& skin : *record->skins) {
                skin->uniqueID = names[pick(5)];
                skin->amountOwned = pick(7) - 3;
                // Clear the pointer last, since the lines above write through it.
                if (pick(5) == 0) {
                    skin = nullptr;
                }
            }
        }
        cases->push_back(record);
    }
    save.caseManagerSaveData.casesSaveData = cases;
    return save;
}

} // namespace

TEST(SaveFileLayout, WritesWhatTheGeneralWriterWrites) {
    std::mt19937 random(15);
    for (int i = 0; i < 300; ++i) {
        // The hand-built save comes first, so the rare shapes are covered whatever the random ones
        // contain.
        const SaveData save = i == 0 ? Varied() : RandomSave(random);
        const std::string bytes = WriteSaveFileLayout(save);
        // The bytes must be identical, not merely equivalent, so either writer can stand in for
        // the other.
        ASSERT_EQ(bytes, EncodeSaveMessage(save)) << "save " << i;
        // And reads back as the general reader does (a read list's capacity is its count).
        const std::optional<SaveData> read = ReadSaveFileLayout(bytes);
        ASSERT_TRUE(read) << "save " << i;
        EXPECT_EQ(EncodeSaveFile(*read), ThroughGeneralReader(bytes)) << "save " << i;
    }
    SaveData broken = Varied();
    // A lone 0xC3 opens a two-byte UTF-8 sequence that never ends, so the string is not valid
    // UTF-8 and both writers must refuse it. The skin at index 3 is used because the one at index
    // 1 is null.
    broken.caseManagerSaveData.casesSaveData->at(2)->skins->at(3)->uniqueID = "\xC3";
    EXPECT_THROW(WriteSaveFileLayout(broken), std::invalid_argument);
    EXPECT_THROW(EncodeSaveMessage(broken), std::invalid_argument);
}

TEST(SaveFileLayout, ReadsWhatTheGameAndMonoWriteAsTheGeneralReaderDoes) {
    // Left without a list, this save has a null where the next one has an empty list with room for
    // one.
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
        // A refusal must stop the test here, because the result is dereferenced below.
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
        // Both halves count: the direct reader declines the regrouped file, and DecodeSaveFile
        // still gets the same records from it as from the original.
        EXPECT_FALSE(ReadSaveFileLayout(regrouped)) << shape;
        EXPECT_EQ(EncodeSaveFile(DecodeSaveFile(regrouped)), EncodeSaveFile(DecodeSaveFile(mono)))
            << shape;
    }
    // Identifiers that are one string, referred to again by id.
    const std::string interned = Engine::Files::ReadAll(
        std::filesystem::path(CASEROLL_TEST_DATA_DIR) / "nrbf" / "capacity.dat");
    EXPECT_FALSE(ReadSaveFileLayout(interned));
    // The repeated identifier must be resolved to its text, not lost because it is stored as a
    // reference.
    EXPECT_EQ(
        DecodeSaveFile(interned).caseManagerSaveData.casesSaveData->at(4)->skins->at(4)->uniqueID,
        "C");
}

TEST(SaveFileLayout, AcceptsNoChangedByteTheGeneralReaderReadsOtherwise) {
    const std::string original = EncodeSaveFile(Varied());
    std::vector<std::string> mutants;
    // Each position yields four mutants, three with that byte changed and one cut off just before
    // it, so a file of n bytes gives 4n.
    for (std::size_t at = 0; at < original.size(); ++at) {
        // Adding 0x80 flips the top bit of the byte, while 1 and -1 give its neighbours, wrapping
        // at the ends of the range.
        for (int delta : {1, -1, 0x80}) {
            std::string changed = original;
            changed[at] = static_cast<char>(changed[at] + delta);
            mutants.push_back(std::move(changed));
        }
        mutants.push_back(original.substr(0, at));
    }
    // Without this count the test would also pass if the direct reader refused everything.
    int accepted = 0;
    for (const std::string& bytes : mutants) {
        const std::optional<SaveData> direct = ReadSaveFileLayout(bytes);
        // Declining a mutant is fine; only an accepted one has to agree with the general reader.
        if (!direct) {
            continue;
        }
        ++accepted;
        std::string general;
        try {
            general = ThroughGeneralReader(bytes);
        } catch (const SaveFormatError& error) {
            // Accepting a file that the general reader refuses counts as a failure too, and the
            // loop goes on to report further ones.
            ADD_FAILURE() << "the layout reads a file the general reader refuses: " << error.what();
            continue;
        }
        EXPECT_EQ(EncodeSaveFile(*direct), general);
    }
    // Changed values (counts, volumes, identifiers' letters) stay in the layout.
    EXPECT_GT(accepted, 100);
}
