/*
 * Checks the records of skin counts that are kept apart from the save: which counts are kept, that
 * their JSON form reads back to the same text, and that a malformed document is refused. Both
 * tests work on strings alone, so the file name passed to KeptRecordsFromJson serves just to label
 * messages.
 */
#include "game/save/KeptRecords.h"

#include "game/data/JsonDocument.h"

#include <gtest/gtest.h>
#include <string>

TEST(KeptRecords, WhatIsWrittenReadsBackTheSameAndCountsOf0AreNotKept) {
    KeptRecords kept;
    kept.Keep("VmF1bHQ=", {"QXhl", 4});
    kept.Keep("Q3JhdGU=", {"Qm93", 0});
    kept.Keep("VmF1bHQ=", {"QXhl", 2});
    kept.Keep("Q3JhdGU=", {"Qm93", -1});
    ASSERT_EQ(kept.cases.size(), 2u);
    // SkinCount counts records, not copies: 4 and 2 under the first id and -1 under the second
    // make 3. The count of 0 is dropped, a negative one is kept, and a repeated skin id gets a
    // second record instead of being summed to 6.
    EXPECT_EQ(kept.SkinCount(), 3u);
    const std::string written = KeptRecordsToJson(kept);
    const KeptRecords read = KeptRecordsFromJson(written, "kept-records.json");
    EXPECT_EQ(KeptRecordsToJson(read), written);
    EXPECT_EQ(read.cases[0]->skins->at(1)->amountOwned, 2) << "a repeated skin keeps its order";
}

TEST(KeptRecords, ADocumentThatBreaksARuleIsRefusedWithWhereAndWhy) {
    const std::pair<const char*, const char*> cases[] = {
        {"[]", "kept-records.json: the document must be an object"},
        {"{}", "kept-records.json: cases: is missing"},
        {R"({"cases":[{"id":"QQ=="}]})", "kept-records.json: cases[0].skins: is missing"},
        {R"({"cases":[{"id":3,"skins":[]}]})", "kept-records.json: cases[0].id: must be a string"},
        {R"({"cases":[{"id":"QQ==","skins":[{"id":"Qg==","owned":1.5}]}]})",
         "kept-records.json: cases[0].skins[0].owned: must be a whole number"},
        {R"({"cases":[{"id":"QQ==","skins":[{"id":"Qg==","owned":3000000000}]}]})",
         "kept-records.json: cases[0].skins[0].owned: 3000000000 does not fit a 32-bit integer"},
    };
    for (const auto& [text, message] : cases) {
        try {
            KeptRecordsFromJson(text, "kept-records.json");
            ADD_FAILURE() << "accepted " << text;
        } catch (const DocumentError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << text << "\n"
                                                                                  << error.what();
        }
    }
}
