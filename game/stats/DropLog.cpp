/*
 * Turns drop log entries into JSON lines, reads such lines back and exports entries as CSV. The
 * line feed that ends each written line is also the reader's sign that the line is complete.
 * Reading checks every field and labels errors with the line number, while the CSV side quotes
 * text and writes amounts in their shortest exact form where 17 decimals allow one.
 */
#include "game/stats/DropLog.h"

#include "game/data/JsonDocument.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cmath>

namespace {

// The amount with the fewest decimals that read back as it, in fixed notation: 2.04, 400.
std::string Shortest(double value) {
    // Room for the largest double in fixed notation: 309 digits, a point, 17 decimals, a sign and
    // the terminator make 329.
    char text[352];
    for (int decimals = 0; decimals <= 17; ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
        // For 2.04 the tries are "2", "2.0" and "2.04", and the third reads back equal. A value
        // that never matches keeps its 17-decimal text.
        if (std::strtod(text, nullptr) == value) {
            break;
        }
    }
    return text;
}

// The time's date must be there: the daily count goes by it.
std::string ReadTime(const JsonNode& node) {
    std::string time = node.String();
    // The size test must come first, because the indexes after it rely on ten characters being
    // there.
    const bool dated = time.size() >= 10 && time[4] == '-' && time[7] == '-' &&
                       std::isdigit(static_cast<unsigned char>(time[0])) &&
                       std::isdigit(static_cast<unsigned char>(time[5])) &&
                       std::isdigit(static_cast<unsigned char>(time[8]));
    if (!dated) {
        node.Fail("must start with a date YYYY-MM-DD, not " + DescribeJson(node.value));
    }
    return time;
}

double ReadWorth(const JsonNode& node) {
    // The type is tested before the conversion, which would throw the JSON library's own error for
    // a string, without the file label and path.
    if (!node.value.is_number() || !std::isfinite(node.value.get<double>()) ||
        node.value.get<double>() < 0) {
        node.Fail("must be a number of 0 or more, not " + DescribeJson(node.value));
    }
    return node.value.get<double>();
}

// Text holding a comma, quote or line feed is wrapped in quotes and its inner quotes doubled: a"b
// becomes "a""b".
std::string CsvField(const std::string& field) {
    if (field.find_first_of(",\"\n") == std::string::npos) {
        return field;
    }
    std::string quoted = "\"";
    for (char c : field) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

} // namespace

const char* FateName(DropFate fate) {
    switch (fate) {
    case DropFate::kept:
        return "kept";
    case DropFate::sold:
        return "sold";
    case DropFate::traded:
        return "traded";
    }
    return "kept";
}

std::string LogLine(const LogEntry& entry) {
    const nlohmann::ordered_json line = {{"time", entry.time},     {"case", entry.caseName},
                                         {"skin", entry.skinName}, {"rarity", entry.rarityName},
                                         {"worth", entry.worth},   {"fate", FateName(entry.fate)}};
    // Without indentation the record stays on one line, as line feeds inside strings are escaped.
    // Invalid UTF-8 is replaced; the default handler would throw.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

DropLogText ReadDropLog(std::string_view text, const std::string& fileLabel) {
    DropLogText read;
    std::size_t start = 0;
    std::size_t number = 1;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        // Text after the last line feed is returned unparsed as the torn tail, so a half-written
        // final record does not fail the whole read.
        if (end == std::string_view::npos) {
            read.tornTail = std::string(text.substr(start));
            break;
        }
        const std::string label = fileLabel + ": line " + std::to_string(number);
        const nlohmann::json line = ParseJsonObject(text.substr(start, end - start), label);
        const JsonNode root(line, "", label);
        // The fields are read left to right, so the first bad one is reported. The position in the
        // fate list is cast to DropFate, so its order must match the enum's.
        read.entries.push_back(
            {ReadTime(root["time"]), root["case"].String(), root["skin"].String(),
             root["rarity"].String(), ReadWorth(root["worth"]),
             static_cast<DropFate>(root["fate"].Choice({"kept", "sold", "traded"}))});
        start = end + 1;
        ++number;
    }
    return read;
}

// An empty list gives the heading row alone.
std::string DropLogCsv(const std::vector<LogEntry>& entries) {
    std::string csv = "time,case,skin,rarity,worth,fate\n";
    for (const LogEntry& entry : entries) {
        csv += CsvField(entry.time) + "," + CsvField(entry.caseName) + "," +
               CsvField(entry.skinName) + "," + CsvField(entry.rarityName) + "," +
               Shortest(entry.worth) + "," + FateName(entry.fate) + "\n";
    }
    return csv;
}
