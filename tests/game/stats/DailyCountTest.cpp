/*
 * Checks a count of openings that is kept for a single date, and its JSON form. Adding to the
 * stored date sums up, adding to another date starts over, and asking for a date that is not
 * stored gives 0. The reader either returns an equal count or throws a DocumentError that names
 * the document, the field and the reason.
 */
#include "game/stats/DailyCount.h"

#include "game/data/JsonDocument.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(DailyCountJson, WhatIsWrittenReadsBackAndANewDateStartsAgain) {
    DailyCount count;
    EXPECT_EQ(count.On("2026-12-31"), 0);
    count.Add("2026-12-31", 5);
    count.Add("2026-12-31", 2);
    EXPECT_EQ(count, (DailyCount{"2026-12-31", 7}));
    EXPECT_EQ(count.On("2026-12-30"), 0) << "only the date counted has openings";
    EXPECT_EQ(DailyCountFromJson(DailyCountToJson(count), "today.json"), count);
    // The new date replaces the old one: the result is 1, not 7 + 1 = 8.
    count.Add("2027-01-01", 1);
    EXPECT_EQ(count, (DailyCount{"2027-01-01", 1}));
    // The count is already 1, so a plain sum would overflow an int, which is undefined in C++. The
    // sum is held at 2147483647 instead.
    count.Add("2027-01-01", std::numeric_limits<int>::max());
    EXPECT_EQ(count.openings, std::numeric_limits<int>::max()) << "stays at the largest count";
    // 2028 is a leap year, so February 29 is a real date. A count of 0 is allowed, and a field the
    // reader does not know is passed over.
    EXPECT_EQ(
        DailyCountFromJson(R"({"date": "2028-02-29", "openings": 0, "later": 1})", "today.json"),
        (DailyCount{"2028-02-29", 0}));
}

TEST(DailyCountJson, ADocumentThatBreaksARuleIsRefusedWithWhereAndWhy) {
    // A date needs the right form and must also exist: 2027 has no February 29 and April has 30
    // days. The last count is one more than an int can hold.
    const std::pair<const char*, const char*> cases[] = {
        {"", "today.json: not valid JSON"},
        {"[]", "today.json: the document must be an object"},
        {R"({"openings": 1})", "today.json: date: is missing"},
        {R"({"date": "2026-12-31"})", "today.json: openings: is missing"},
        {R"({"date": 20261231, "openings": 1})", "today.json: date: must be a string"},
        {R"({"date": "2026-12-31T08:00", "openings": 1})",
         "today.json: date: must be a date YYYY-MM-DD, not \"2026-12-31T08:00\""},
        {R"({"date": "2026-13-01", "openings": 1})", "today.json: date: must be a date"},
        {R"({"date": "2027-02-29", "openings": 1})", "today.json: date: must be a date"},
        {R"({"date": "2026-04-31", "openings": 1})", "today.json: date: must be a date"},
        {R"({"date": "2026-1a-01", "openings": 1})", "today.json: date: must be a date"},
        {R"({"date": "2026-12-31", "openings": -1})",
         "today.json: openings: must be 0 or more, not -1"},
        {R"({"date": "2026-12-31", "openings": 2.5})",
         "today.json: openings: must be a whole number"},
        {R"({"date": "2026-12-31", "openings": 2147483648})",
         "today.json: openings: 2147483648 does not fit a 32-bit integer"},
    };
    for (const auto& [text, message] : cases) {
        try {
            // Reaching the next line means that nothing was thrown, which is the failure here.
            DailyCountFromJson(text, "today.json");
            ADD_FAILURE() << "accepted " << text;
        } catch (const DocumentError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << text << "\n"
                                                                                  << error.what();
        }
    }
}

} // namespace
