/*
 * Turns JSON text into a document and reads typed values out of it, reporting broken rules as a
 * DocumentError. ParseJsonDocument feeds the parser's events through DocumentBuilder, which counts
 * open containers and adjusts decimals before the library's own builder stores them. Readers then
 * walk down from a root JsonNode, each step extending the path text, and finish with a typed read.
 * A node refers to the JSON value and to the file label without owning them, so both must outlive
 * it.
 */
#include "game/data/JsonDocument.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

using Json = nlohmann::json;

namespace {
constexpr int maximumNesting = 64;

[[noreturn]] void FailNotColour(const JsonNode& node, const std::string& text) {
    node.Fail("\"" + text + "\" is not a colour (#RRGGBB or #RRGGBBAA)");
}

// Reads the two digits at `at` and `at + 1`, so the caller must have checked the length first.
// "80" gives 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
float HexChannel(const JsonNode& node, const std::string& text, std::size_t at) {
    auto digit = [&](char c) -> int {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        FailNotColour(node, text);
    };
    return static_cast<float>(digit(text[at]) * 16 + digit(text[at + 1])) / 255.0f;
}
} // namespace

namespace {

struct TooDeep {};

// Builds the document as Json::parse does, refusing nesting deeper than maximumNesting. The
// game reads every number as a 32-bit float or a whole number, and a decimal rounded twice
// (to the nearest double, then to a float) can land on another float than its own, or past the
// largest one: where it would, the decimal is kept as the float it rounds to itself.
class DocumentBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;
    using Base::Base;

    // The parser is a template over its handler, so these non-virtual methods hide the base ones
    // and see each event first; a value nested too deep is refused before it is stored.
    bool null() { return Within() && Base::null(); }
    bool boolean(bool value) { return Within() && Base::boolean(value); }
    bool number_integer(number_integer_t value) { return Within() && Base::number_integer(value); }
    bool number_unsigned(number_unsigned_t value) {
        return Within() && Base::number_unsigned(value);
    }
    bool number_float(number_float_t value, const string_t& text) {
        return Within() && Base::number_float(AsItsFloat(value, text), text);
    }
    bool string(string_t& value) { return Within() && Base::string(value); }
    bool binary(binary_t& value) { return Within() && Base::binary(value); }
    bool key(string_t& value) { return Within() && Base::key(value); }
    bool start_object(std::size_t size) { return Enter() && Base::start_object(size); }
    bool start_array(std::size_t size) { return Enter() && Base::start_array(size); }
    bool end_object() {
        --open;
        return Base::end_object();
    }
    bool end_array() {
        --open;
        return Base::end_array();
    }

private:
    // A value may stand inside 64 open containers; once a 65th is open, the next value or key
    // inside it throws. Closing events skip the check, so an empty container passes as the 65th.
    bool Within() const {
        if (open > maximumNesting) {
            throw TooDeep{};
        }
        return true;
    }
    bool Enter() {
        Within();
        ++open;
        return true;
    }

    // The lexer's text is the number as written (strtof reads it in the same locale).
    static double AsItsFloat(double nearest, const string_t& text) {
        const float own = std::strtof(text.c_str(), nullptr);
        // Past the float range strtof gives infinity; keeping the double (1e39, say) leaves the
        // refusal to Float(), which can name the path.
        if (!std::isfinite(own)) {
            return nearest;
        }
        // The range test comes first because casting a double beyond the float range is undefined.
        // 3.4028235e38 shows the case: as a double it lies just above the largest float, but read
        // as a float it rounds to that largest one, so `own` is kept.
        const bool doubleFits = std::fabs(nearest) <= std::numeric_limits<float>::max();
        return doubleFits && static_cast<float>(nearest) == own ? nearest : own;
    }

    int open = 0;
};

} // namespace

Json ParseJsonDocument(std::string_view text, const std::string& fileLabel) {
    try {
        Json document;
        DocumentBuilder builder(document);
        Json::sax_parse(text, &builder);
        return document;
    } catch (const Json::exception& error) {
        throw DocumentError(fileLabel + ": not valid JSON: " + error.what());
    } catch (const TooDeep&) {
        throw DocumentError(fileLabel + ": nested deeper than " + std::to_string(maximumNesting) +
                            " levels");
    }
}

std::string DescribeJson(const Json& value) {
    std::string text = value.dump();
    // 37 bytes plus the three dots keep the result at 40.
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

void JsonNode::Fail(const std::string& rule) const {
    throw DocumentError(*fileLabel + ": " + (path.empty() ? "" : path + ": ") + rule);
}

JsonNode JsonNode::operator[](const char* key) const {
    if (!value.is_object()) {
        Fail("must be an object, not " + DescribeJson(value));
    }
    std::string childPath = path.empty() ? key : path + "." + key;
    auto found = value.find(key);
    if (found == value.end()) {
        // The failing node is given the child's path, so the message names the absent member and
        // not its parent.
        JsonNode(value, childPath, *fileLabel).Fail("is missing");
    }
    return JsonNode(*found, childPath, *fileLabel);
}

const Json& JsonNode::ArrayValue() const {
    if (!value.is_array()) {
        Fail("must be a list, not " + DescribeJson(value));
    }
    return value;
}

std::size_t JsonNode::Size() const {
    return ArrayValue().size();
}

// Only the list type is checked here; `index` must be below Size().
JsonNode JsonNode::At(std::size_t index) const {
    return JsonNode(ArrayValue()[index], path + "[" + std::to_string(index) + "]", *fileLabel);
}

std::string JsonNode::String() const {
    if (!value.is_string()) {
        Fail("must be a string, not " + DescribeJson(value));
    }
    return value.get<std::string>();
}

bool JsonNode::Bool() const {
    if (!value.is_boolean()) {
        Fail("must be true or false, not " + DescribeJson(value));
    }
    return value.get<bool>();
}

float JsonNode::Float() const {
    if (!value.is_number()) {
        Fail("must be a number, not " + DescribeJson(value));
    }
    // Whole numbers round once, straight to the float.
    if (value.is_number_unsigned()) {
        return static_cast<float>(value.get<std::uint64_t>());
    }
    // True for unsigned values as well, so the unsigned branch has to come first.
    if (value.is_number_integer()) {
        return static_cast<float>(value.get<std::int64_t>());
    }
    // The document holds a decimal as a double that rounds to the decimal's own float, or one
    // past the largest float when the decimal rounds past it too.
    double number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        Fail(DescribeJson(value) + " does not fit a 32-bit float");
    }
    return static_cast<float>(number);
}

int JsonNode::Int() const {
    // 2.0 is stored as a decimal and is refused here, though its value is whole.
    if (!value.is_number_integer()) {
        Fail("must be a whole number, not " + DescribeJson(value));
    }
    // An unsigned value is compared as unsigned: 18446744073709551615 read as signed would be -1
    // and pass for an int.
    bool fits = value.is_number_unsigned()
                    ? value.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                    : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                          value.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) {
        Fail(DescribeJson(value) + " does not fit a 32-bit integer");
    }
    return static_cast<int>(value.get<std::int64_t>());
}

Engine::Color JsonNode::Color() const {
    if (value.is_string()) {
        std::string text = String();
        // The length test runs first, so text[0] and the offsets 1, 3, 5 and 7 used below lie
        // inside the string.
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
            FailNotColour(*this, text);
        }
        float alpha = text.size() == 9 ? HexChannel(*this, text, 7) : 1.0f;
        return {HexChannel(*this, text, 1), HexChannel(*this, text, 3), HexChannel(*this, text, 5),
                alpha};
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        float alpha = value.size() == 4 ? At(3).Float() : 1.0f;
        return {At(0).Float(), At(1).Float(), At(2).Float(), alpha};
    }
    Fail("must be a colour: \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] from 0 to 1");
}

// `allowed` grows with each name passed over, so it holds the full list just when no name matched
// and the message needs it. Given "low", "mid" and "high", the text "mid" returns 1.
int JsonNode::Choice(std::initializer_list<const char*> names) const {
    std::string text = String();
    int index = 0;
    std::string allowed;
    for (const char* name : names) {
        if (text == name) {
            return index;
        }
        allowed += (index == 0 ? "" : ", ") + std::string(name);
        ++index;
    }
    Fail("\"" + text + "\" is not one of " + allowed);
}

nlohmann::json ParseJsonObject(std::string_view text, const std::string& fileLabel) {
    nlohmann::json document = ParseJsonDocument(text, fileLabel);
    if (!document.is_object()) {
        JsonNode(document, "", fileLabel)
            .Fail("the document must be an object, not " + DescribeJson(document));
    }
    return document;
}
