/*
 * Checks the drop log, a text with one JSON object on each line, and its export as CSV. LogLine
 * writes an entry with its line end, and ReadDropLog splits the text there: whole lines become
 * entries, and a last piece without a line end is handed back as the torn tail. A whole line that
 * is no entry is an error instead, because the line end is what marks a write as complete.
 */
#include "game/stats/DropLog.h"

#include "game/data/JsonDocument.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Time, case and rarity are fixed, so the expected texts below can spell them out.
LogEntry Entry(std::string skin, double worth, DropFate fate) {
    return {"2026-12-31T21:45:07+01:00", "Crate", std::move(skin), "Common", worth, fate};
}

// Nothing is put between the entries, since each line brings its own line end.
std::string Lines(std::initializer_list<LogEntry> entries) {
    std::string text;
    for (const LogEntry& entry : entries) {
        text += LogLine(entry);
    }
    return text;
}

TEST(DropLog, EachEntryIsOneLineThatReadsBackTheSame) {
    const LogEntry sold = Entry("Blade | Dawn", 2.04, DropFate::sold);
    // The text is compared character by character, so the order of the fields and the closing line
    // end are part of the format.
    EXPECT_EQ(LogLine(sold), R"({"time":"2026-12-31T21:45:07+01:00","case":"Crate",)"
                             R"("skin":"Blade | Dawn","rarity":"Common","worth":2.04,)"
                             R"("fate":"sold"})"
                             "\n");
    // Names with quotes, line breaks and other scripts stay on their one line.
    const LogEntry odd = {
        "2027-01-01T00:00:00-05:00", "Case \"A\"\nB", "Ключ", "Rare", 0, DropFate::traded};
    const LogEntry kept = Entry("Axe", 400, DropFate::kept);
    const std::string text = Lines({sold, odd, kept});
    // The line break inside the case name is escaped in the JSON, so only the three line ends are
    // counted. Written raw it would make four and split the entry in two.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
    const DropLogText read = ReadDropLog(text, "drops.log");
    EXPECT_EQ(read.entries, (std::vector<LogEntry>{sold, odd, kept}));
    EXPECT_EQ(read.tornTail, "");
    EXPECT_EQ(read.entries[1].Date(), "2027-01-01");
    // A trade stands in the log as well, but it does not count as an opening.
    EXPECT_FALSE(read.entries[1].IsOpening());
    EXPECT_TRUE(read.entries[0].IsOpening());
}

// A write cut off leaves part of its line: every whole line stays, the rest is set apart.
TEST(DropLog, ATornLastLineIsSetApartAndTheWholeLinesKept) {
    const std::string whole =
        Lines({Entry("Blade", 2, DropFate::sold), Entry("Bow", 8, DropFate::kept)});
    const std::string next = LogLine(Entry("Axe", 400, DropFate::kept));
    // The cuts leave one character, a part, all but the closing brace and line end, and all but
    // the line end. The last is a complete JSON object, yet it is still torn: without its line end
    // it is not taken as an entry.
    for (std::size_t cut : {std::size_t{1}, std::size_t{20}, next.size() - 2, next.size() - 1}) {
        SCOPED_TRACE(cut);
        const DropLogText read = ReadDropLog(whole + next.substr(0, cut), "drops.log");
        EXPECT_EQ(read.entries.size(), 2u);
        EXPECT_EQ(read.tornTail, next.substr(0, cut));
    }
    EXPECT_TRUE(ReadDropLog("", "drops.log").entries.empty());
    // A torn piece with no whole line before it is set apart in the same way and is no error.
    EXPECT_EQ(ReadDropLog("{\"ti", "drops.log").tornTail, "{\"ti");
}

TEST(DropLog, AWholeLineThatIsNoEntryIsRefusedWithItsNumberAndWhy) {
    const std::string good = LogLine(Entry("Blade", 2, DropFate::sold));
    // An entry with one field replaced.
    auto line = [](const std::string& time, const std::string& skin, const std::string& worth,
                   const std::string& fate) {
        // The values go in as raw JSON, so a string must bring its own quotes. That lets a case
        // pass the bare number 3 as a skin.
        return R"({"time":)" + time + R"(,"case":"C","skin":)" + skin +
               R"(,"rarity":"R","worth":)" + worth + R"(,"fate":)" + fate + "}\n";
    };
    const std::string time = R"("2026-12-31T10:00:00Z")";
    struct Case {
        std::string line;
        std::string message;
    };
    const Case cases[] = {
        {"\n", "drops.log: line 2: "},
        {"not json\n", "drops.log: line 2: "},
        {"[1]\n", "drops.log: line 2: "},
        {line(time, "\"S\"", "-1", "\"kept\""),
         "drops.log: line 2: worth: must be a number of 0 or more, not -1"},
        {line(time, "\"S\"", "1", "\"lost\""), "drops.log: line 2: fate: "},
        {line("\"yesterday\"", "\"S\"", "1", "\"kept\""),
         "drops.log: line 2: time: must start with a date YYYY-MM-DD, not \"yesterday\""},
        {line(time, "3", "1", "\"kept\""), "drops.log: line 2: skin: "},
        {R"({"time":"2026-12-31T10:00:00Z"})"
         "\n",
         "drops.log: line 2: case: is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        try {
            ReadDropLog(good + c.line + good, "drops.log");
            ADD_FAILURE() << "read";
        } catch (const DocumentError& error) {
            // A search that may match only at position 0 tests how the message starts. A case can
            // therefore stop after the line number or the field and leave the rest of the wording
            // open.
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
        }
    }
}

TEST(DropLog, TheCsvQuotesWhatNeedsItAndDoublesQuotes) {
    const LogEntry plain = Entry("Blade | Dawn", 2.04, DropFate::sold);
    LogEntry quoted = Entry("Axe \"Gold\", old", 400, DropFate::traded);
    quoted.caseName = "Two\nlines";
    // A field with a comma, a quote or a line break is put in quotes, and quotes inside it are
    // doubled: Axe "Gold", old becomes "Axe ""Gold"", old". Spaces and the bar need no quotes, so
    // the first skin stays bare.
    EXPECT_EQ(DropLogCsv({plain, quoted}),
              "time,case,skin,rarity,worth,fate\n"
              "2026-12-31T21:45:07+01:00,Crate,Blade | Dawn,Common,2.04,sold\n"
              "2026-12-31T21:45:07+01:00,\"Two\nlines\",\"Axe \"\"Gold\"\", old\",Common,400,"
              "traded\n");
    // An empty log still gives the header line.
    EXPECT_EQ(DropLogCsv({}), "time,case,skin,rarity,worth,fate\n");
}

} // namespace
