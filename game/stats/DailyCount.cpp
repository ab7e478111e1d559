/*
 * Keeps a count that belongs to a single date and moves it to and from JSON. Adding on another
 * date drops the old count first, and reading checks both fields before the result is handed back,
 * so a loaded count has a real date and is not negative.
 */
#include "game/stats/DailyCount.h"

#include "game/data/JsonDocument.h"

#include <cctype>
#include <limits>

// The room left is compared before adding, since signed overflow is undefined: with 2147483640
// counted, 10 more exceed the remaining 7, so the count becomes 2147483647.
void DailyCount::Add(std::string_view day, int count) {
    if (day != date) {
        date = day;
        openings = 0;
    }
    // A count past the largest int stays there: the limit is reached long before.
    openings = count > std::numeric_limits<int>::max() - openings ? std::numeric_limits<int>::max()
                                                                  : openings + count;
}

std::string DailyCountToJson(const DailyCount& count) {
    const nlohmann::ordered_json document = {{"date", count.date}, {"openings", count.openings}};
    return document.dump(2) + "\n";
}

namespace {

// YYYY-MM-DD with a month of 1 to 12 and a day the month has.
bool IsCalendarDate(const std::string& text) {
    // The length goes first, so the fixed indexes below stay in range; the digit loop then
    // guarantees that stoi has digits to convert.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return false;
    }
    for (const std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            return false;
        }
    }
    const int year = std::stoi(text.substr(0, 4));
    const int month = std::stoi(text.substr(5, 2));
    const int day = std::stoi(text.substr(8, 2));
    if (month < 1 || month > 12 || day < 1) {
        return false;
    }
    // February takes its length from the year: 2024-02-29 passes, 2023-02-29 fails because 29 >
    // 28.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int days[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return day <= days[month - 1];
}

} // namespace

DailyCount DailyCountFromJson(std::string_view text, const std::string& fileLabel) {
    const nlohmann::json document = ParseJsonObject(text, fileLabel);
    const JsonNode root(document, "", fileLabel);
    DailyCount count;
    const JsonNode date = root["date"];
    count.date = date.String();
    if (!IsCalendarDate(count.date)) {
        date.Fail("must be a date YYYY-MM-DD, not " + DescribeJson(date.value));
    }
    const JsonNode openings = root["openings"];
    count.openings = openings.Int();
    if (count.openings < 0) {
        openings.Fail("must be 0 or more, not " + DescribeJson(openings.value));
    }
    return count;
}
