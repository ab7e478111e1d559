#include "engine/text/NumberFormat.h"

#include "engine/text/Culture.h"
#include "engine/text/NumberSymbols.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace Engine::Text {

namespace {

// The shortest round-trip digits of a finite, non-negative value: digits[0] stands at the place
// 10^exponent, the rest follow it downwards.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

Decimal ShortestDecimal(float magnitude) {
    char buffer[32];
    // Scientific form gives the digits once, without the zeros of a fixed form: "2.496e+02".
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    std::string_view text(buffer, end - buffer);
    std::size_t e = text.find('e');
    Decimal decimal;
    for (char c : text.substr(0, e)) {
        if (c != '.') {
            decimal.digits += c;
        }
    }
    std::string_view exponent = text.substr(e + 1);
    bool negative = exponent.front() == '-';
    exponent.remove_prefix(1);
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), decimal.exponent);
    if (negative) {
        decimal.exponent = -decimal.exponent;
    }
    return decimal;
}

// The decimal digits of the decimal scaled by 10^decimals, rounded half away from zero.
std::string ScaledAndRounded(const Decimal& decimal, int decimals) {
    int integerDigits = decimal.exponent + decimals + 1;
    if (integerDigits <= 0) {
        // Below one: only a first digit of 5 or more right after the last place rounds up.
        return integerDigits == 0 && decimal.digits.front() >= '5' ? "1" : "0";
    }
    auto count = static_cast<std::size_t>(integerDigits);
    std::string scaled = decimal.digits.substr(0, count);
    scaled.resize(count, '0');
    if (count < decimal.digits.size() && decimal.digits[count] >= '5') {
        std::size_t i = count;
        while (i > 0 && scaled[i - 1] == '9') {
            scaled[--i] = '0';
        }
        if (i == 0) {
            scaled.insert(scaled.begin(), '1');
        } else {
            ++scaled[i - 1];
        }
    }
    return scaled;
}

} // namespace

std::string FormatFixed(float value, int decimals, const Culture& culture) {
    if (decimals < 0 || decimals > 99) {
        throw std::out_of_range("FormatFixed: decimals must be 0 to 99, not " +
                                std::to_string(decimals));
    }
    const NumberSymbols& symbols = culture.Symbols();
    if (std::isnan(value)) {
        return symbols.nan;
    }
    std::string text;
    if (std::signbit(value)) {
        text = symbols.minusSign;
    }
    if (std::isinf(value)) {
        return text + symbols.infinity;
    }
    std::string scaled = ScaledAndRounded(ShortestDecimal(std::fabs(value)), decimals);
    auto fraction = static_cast<std::size_t>(decimals);
    if (scaled.size() <= fraction) {
        scaled.insert(0, fraction + 1 - scaled.size(), '0');
    }
    std::size_t integerDigits = scaled.size() - fraction;
    text.append(scaled, 0, integerDigits);
    if (fraction > 0) {
        text += symbols.decimalSeparator;
        text.append(scaled, integerDigits);
    }
    return text;
}

} // namespace Engine::Text
