// The game's save file against .NET's own BinaryFormatter (Mono): files Mono writes load in the
// game with their values, and files the game writes load in Mono with theirs.
#include "engine/files/Files.h"
#include "game/audio/AudioManager.h"
#include "game/economy/CaseManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveLoadManager.h"
#include "game/services/ADManager.h"
#include "tests/engine/nrbf/SaveText.h"
#include "tests/game/GameFixture.h"
#include "tests/interop/MonoFixture.h"

#include <bit>
#include <gtest/gtest.h>
#include <regex>

namespace {

// Printing the bits makes the comparison exact, with no decimal rounding: 1.0f gives "3F800000".
std::string Bits(float value) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", std::bit_cast<std::uint32_t>(value));
    return text;
}

std::string Quote(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned char>(c));
            quoted += escape;
            continue;
        }
        if (c == '\\' || c == '"') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "\"";
}

// The save in the fixture's line format, as its `read` prints it.
std::string FixtureText(const SaveData& save) {
    std::string text = "version " + Bits(save.savedVersion) + "\n";
    text += "ad " + std::to_string(save.adManagerSaveData.playedGames) + " " +
            (save.adManagerSaveData.removedAdvertisements ? "1" : "0") + "\n";
    const auto& audio = save.audioManagerSaveData;
    text += std::string("audio ") + (audio.soundOn ? "1" : "0") + " " +
            (audio.musicOn ? "1" : "0") + " " + Bits(audio.soundVolume) + " " +
            Bits(audio.musicVolume) + "\n";
    text += "currency " + Bits(save.currencyManagerSaveData.normalCurrency) + "\n";
    const auto& cases = save.caseManagerSaveData.casesSaveData;
    // Prints the capacity, not the number of entries, and "null" for a missing list, so that a
    // missing list differs from an empty one.
    text += "cases " + (cases ? std::to_string(cases->capacity()) : "null") + "\n";
    // A missing list is walked as an empty one. The conditional yields a temporary list that lives
    // as long as the loop, and copying it copies only the pointers to the records.
    for (const auto& record : cases ? *cases : CaseSaveDataList{}) {
        if (!record) {
            text += "nullcase\n";
            continue;
        }
        text += "case " + (record->skins ? std::to_string(record->skins->capacity()) : "null") +
                " " + Quote(record->uniqueID) + "\n";
        for (const auto& skin : record->skins ? *record->skins : SkinSaveDataList{}) {
            text += skin ? "skin " + std::to_string(skin->amountOwned) + " " +
                               Quote(skin->uniqueID) + "\n"
                         : "nullskin\n";
        }
    }
    return text;
}

// List capacities are not values of the game; a null identifier reads as the empty one.
std::string Values(std::string text) {
    // Turns `case 128 "x"` into `case * "x"`. A list printed as "null" has no digits there and
    // stays as it is, so a missing list still counts as a difference.
    text =
        std::regex_replace(text, std::regex("^(cases|case) [0-9]+", std::regex::multiline), "$1 *");
    // Turns `skin 3 null` into `skin 3 ""`. The multiline flag lets ^ and $ match at each line,
    // and a "cases null" line does not fit the pattern.
    return std::regex_replace(
        text, std::regex("^(case \\S+|skin -?[0-9]+) null$", std::regex::multiline), "$1 \"\"");
}

class SaveInterop : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(std::string(CASEROLL_NRBF_FIXTURE).empty())
            << "Mono (mono-mcs, mono-runtime) is missing: run tools/install-deps.sh";
    }

    std::string MonoReads(const std::string& bytes, const std::string& label) {
        const std::filesystem::path file = folder.path / (label + ".dat");
        Engine::Files::WriteAtomically(file, bytes);
        MonoFixture::Outcome read = MonoFixture::Fixture({"read", file.string()});
        EXPECT_EQ(read.status, 0) << label << ": " << read.err;
        return read.out;
    }

    // Also handed to the game as its folder, so its save.dat lies beside the files written for
    // Mono.
    TemporaryFolder folder;
};

} // namespace

TEST_F(SaveInterop, SavesMonoWritesLoadWithTheirValues) {
    for (const char* shape : SaveText::sampleShapes) {
        SCOPED_TRACE(shape);
        const std::string bytes = SaveText::Sample(shape, ".dat");
        const std::string monoSees = MonoReads(bytes, std::string(shape) + "-mono");
        SaveData loaded = DecodeSaveFile(bytes);
        // Both sides describe the same bytes, one as decoded by the game and one as printed by
        // Mono. Values removes the two differences that are allowed.
        EXPECT_EQ(Values(FixtureText(loaded)), Values(monoSees));
    }
}

TEST_F(SaveInterop, SavesTheGameWritesLoadInMonoWithTheirValues) {
    // A real game's save, played a little: the default catalog, counts and settings changed.
    GameFixture game(folder.path, LoadAuthoredContent(CASEROLL_CONTENT_DIR, Engine::Log()));
    // Comes before the changes below, which need the case records to be there already.
    game.Start();
    game.managers.currencyManager->normalCurrency = 12345.678f;
    game.managers.caseManager->casesSaveData->at(3)->skins->at(7)->amountOwned = 4;
    game.managers.caseManager->casesSaveData->at(9)->skins->at(0)->amountOwned = 1;
    game.managers.adManager->removedAdvertisements = true;
    game.managers.audioManager->UpdateMusicVolume(0.35f);
    game.managers.saveLoadManager->Save();
    // Read back from the disk, so the test covers the file that Save leaves behind and not just
    // the encoder.
    const std::string played = Engine::Files::ReadAll(folder.path / "save.dat");
    // What the game holds, as .NET must read it back: the values set above and the new save's
    // records of the catalog, taken from the managers, not from the file.
    SaveData expected;
    expected.savedVersion = static_cast<float>(game.authored.saveVersion);
    expected.adManagerSaveData = {game.managers.adManager->playedGames, true};
    expected.audioManagerSaveData = {true, true, 1.0f, 0.35f};
    // Shares the manager's list instead of copying it, so its capacity is the live one too.
    expected.caseManagerSaveData.casesSaveData = game.managers.caseManager->casesSaveData;
    expected.currencyManagerSaveData.normalCurrency = 12345.678f;
    const std::string monoSees = MonoReads(played, "played");
    // Compared without Values, so list capacities have to match as well.
    EXPECT_EQ(monoSees, FixtureText(expected));
    // The expected save shares its records with the manager, so an amount lost there would be
    // missing on both sides of the comparison above. These lines pin the changed values on their
    // own.
    for (const std::string& line :
         {"currency " + Bits(12345.678f),
          "ad " + std::to_string(expected.adManagerSaveData.playedGames) + " 1",
          "audio 1 1 3F800000 " + Bits(0.35f),
          "skin 4 " +
              Quote(expected.caseManagerSaveData.casesSaveData->at(3)->skins->at(7)->uniqueID),
          "skin 1 " +
              Quote(expected.caseManagerSaveData.casesSaveData->at(9)->skins->at(0)->uniqueID)}) {
        // The newlines around the line demand a whole-line match. Only the version line, which
        // comes first, could not be found this way, and it is not in the list.
        EXPECT_NE(monoSees.find("\n" + line + "\n"), std::string::npos) << line << "\n" << monoSees;
    }

    // Identifiers outside ASCII, an empty identifier, a missing list and spare capacity.
    SaveData odd = expected;
    // Copying `expected` copied only the pointer to its cases, so a new list is built here rather
    // than changing the game's own records.
    auto cases = std::make_shared<CaseSaveDataList>();
    // Leaves room for at least eight cases while three are added, so the printed capacity differs
    // from the count.
    cases->reserve(8);
    auto record = std::make_shared<CaseSaveData>();
    record->uniqueID = "Käfig ✓ 箱";
    record->skins = std::make_shared<SkinSaveDataList>(MakeSkinRecords(2));
    record->skins->at(1)->amountOwned = -3;
    // Lies outside the Basic Multilingual Plane: four bytes in UTF-8, but a surrogate pair in a
    // .NET string.
    record->skins->at(0)->uniqueID = "😀";
    cases->push_back(record);
    // Its skins are never set, so it has to come back as `case null "bare"`, and the null entry
    // after it as "nullcase".
    auto bare = std::make_shared<CaseSaveData>();
    bare->uniqueID = "bare";
    cases->push_back(bare);
    cases->push_back(nullptr);
    odd.caseManagerSaveData.casesSaveData = cases;
    EXPECT_EQ(MonoReads(EncodeSaveFile(odd), "odd"), FixtureText(odd));
}
