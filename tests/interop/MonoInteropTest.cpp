/*
 * Holds the codec for .NET's binary format against Mono in both directions. Most tests walk the
 * sample shapes, each of which has a text description and a committed binary file. A fixture
 * program run under Mono writes a binary from the text or prints what it reads from a binary, and
 * that print is compared with the text's expected form. Tests that use the codec's own Reader or
 * Writer stop at the first failed result, before its value is used.
 */
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "engine/text/Base64.h"
#include "tests/engine/nrbf/SaveText.h"
#include "tests/interop/MonoFixture.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

using namespace Engine::Nrbf;
using MonoFixture::Fixture;
using MonoFixture::Outcome;

namespace {

class MonoInterop : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a machine without Mono
        // reports this message instead of failing later on.
        ASSERT_FALSE(std::string(CASEROLL_NRBF_FIXTURE).empty())
            << "Mono (mono-mcs, mono-runtime) is missing: run tools/install-deps.sh";
        // The process id and the test's name keep test processes that run side by side out of each
        // other's files.
        folder = std::filesystem::temp_directory_path() /
                 ("caseroll-nrbf-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // What the fixture's read prints for `bytes`, or a failure naming the case.
    std::string MonoReads(std::string_view bytes, const std::string& label) {
        // The label becomes the file name, so a repeated label within one test overwrites the
        // earlier file.
        const std::filesystem::path file = folder / (label + ".dat");
        SaveText::WriteFile(file, bytes);
        const Outcome read = Fixture({"read", file.string()});
        // Not fatal, because gtest's ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_EQ(read.status, 0) << label << ": " << read.err;
        return read.out;
    }

    std::filesystem::path folder;
};

} // namespace

TEST_F(MonoInterop, RoundTripsEveryShapeThroughMonoAndMatchesTheCommittedFiles) {
    for (const char* shape : SaveText::sampleShapes) {
        const std::filesystem::path text = SaveText::SamplePath(shape, ".txt");
        const std::filesystem::path written = folder / (std::string(shape) + ".dat");
        const Outcome write = Fixture({"write", text.string(), written.string()});
        ASSERT_EQ(write.status, 0) << shape << ": " << write.err;
        const std::string expected = SaveText::Expected(SaveText::ReadFile(text));
        EXPECT_EQ(MonoReads(SaveText::ReadFile(written), shape), expected) << shape;

        const std::string bytes = SaveText::ReadFile(written);
        // Compares byte for byte, so it also catches a change in Mono's output that leaves the
        // values alone.
        EXPECT_EQ(bytes, SaveText::Sample(shape, ".dat"))
            << shape << ": the committed file is stale; run tests/interop/generate-data.sh";
        const Result<Message> decoded = Reader().Read(bytes);
        ASSERT_TRUE(decoded) << decoded.Description();
        EXPECT_EQ(*SaveText::Print(*decoded), expected) << shape;
    }
}

TEST_F(MonoInterop, ReadsWhatTheCodecWritesUnderAnotherModuleIdentity) {
    for (const char* shape : SaveText::sampleShapes) {
        const std::string text = SaveText::Sample(shape, ".txt");
        // Only the assembly name differs from a plain Build(text). The expected print stays that
        // of the text, so the name must not affect the values read.
        const Message built = SaveText::Build(
            text, "Caseroll.Save, Version=1.2.0.0, Culture=neutral, PublicKeyToken=null");
        const Result<std::string> bytes = Writer().Write(built);
        ASSERT_TRUE(bytes) << bytes.Description();
        EXPECT_EQ(MonoReads(*bytes, shape), SaveText::Expected(text)) << shape;
    }
}

TEST_F(MonoInterop, ReadsAFullSizeSaveTheCodecWrote) {
    // Floats are given as their IEEE 754 bits: 3F800000 is 1, 3F400000 is 0.75 and 47C35000 is
    // 100000.
    std::string text = "version 3F800000\nad 41 0\naudio 1 1 3F800000 3F400000\n"
                       "currency 47C35000\ncases 128\n";
    // Writes 100 cases of 100 skins, 10,000 skin lines in all, while the 128 in the text stays
    // above the 100 entries that follow.
    for (int c = 1; c <= 100; ++c) {
        text +=
            "case 128 \"" + Engine::Text::Base64Encode("Case number " + std::to_string(c)) + "\"\n";
        for (int s = 1; s <= 100; ++s) {
            // Amounts run from 0 to 6: case 3, skin 5 gives 15 % 7 = 1, and every skin of case 7
            // gives 0.
            text += "skin " + std::to_string((c * s) % 7) + " \"" +
                    Engine::Text::Base64Encode("Skin " + std::to_string(c) + "/" +
                                               std::to_string(s) + " | Factory New") +
                    "\"\n";
        }
    }
    const Result<std::string> bytes = Writer().Write(SaveText::Build(text));
    ASSERT_TRUE(bytes) << bytes.Description();
    EXPECT_GT(bytes->size(), 500000u);
    EXPECT_EQ(MonoReads(*bytes, "full"), SaveText::Expected(text));
}

TEST_F(MonoInterop, AcceptsTheRegroupedStreamsTheReaderTestsUse) {
    for (const char* shape : SaveText::sampleShapes) {
        const std::string bytes = SaveText::Sample(shape, ".dat");
        const Result<Message> decoded = Reader().Read(bytes);
        ASSERT_TRUE(decoded) << decoded.Description();
        // The stream is rearranged but the expected text is the untouched shape's, so regrouping
        // must not alter a value.
        EXPECT_EQ(MonoReads(SaveText::Regroup(*decoded, bytes), shape),
                  SaveText::Expected(SaveText::Sample(shape, ".txt")))
            << shape;
    }
}
