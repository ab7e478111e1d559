#pragma once

// What the web toolchain's C++ library (Debian's Emscripten 3.1.6, libc++ 13) lacks of C++20,
// filled in for the browser build only: every source of that build includes this first. Newer
// libraries have these themselves, so each part stands aside for them.
#ifdef __cplusplus
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

// The parts that stand in for the library's, on their own so that the desktop's tests can hold
// them against its real ones (tests/tools/web/WebCompatTest.cpp).
namespace caseroll_compat {

// The decimal of `p` significant digits `mantissa` (p digits, no leading zero) times 10^exponent,
// in printf's "%e" form.
inline std::string Scientific(unsigned long mantissa, int digits, int exponent) {
    std::string text = std::to_string(mantissa);
    if (static_cast<int>(text.size()) > digits) {
        // A carry out of the top digit: 9.99 + 0.01 is 1.00e+1.
        text.pop_back();
        ++exponent;
    }
    std::string result(1, text[0]);
    if (text.size() > 1) {
        result += '.';
        result.append(text, 1);
    }
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return result + tail;
}

// The shortest decimal that reads back as the finite, non-negative `value`, in "%e" form: of
// the fewest digits that do, the nearest to the value, as std::to_chars gives it.
inline std::string ShortestScientific(float value) {
    char text[48];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) {
            return text;
        }
        // Where the gap to the next float down is half the gap up (at a power of two), the
        // nearest decimal of these digits can miss while its neighbour above or below reads back.
        const char* e = std::strchr(text, 'e');
        const int exponent = std::atoi(e + 1);
        std::string mantissaDigits;
        for (const char* c = text; c < e; ++c) {
            if (*c != '.') {
                mantissaDigits += *c;
            }
        }
        const unsigned long mantissa = std::stoul(mantissaDigits);
        std::string best;
        double bestDistance = 0;
        for (unsigned long candidate : {mantissa - 1, mantissa + 1}) {
            if (std::to_string(candidate).size() < static_cast<std::size_t>(digits)) {
                continue;
            }
            std::string tried = Scientific(candidate, digits, exponent);
            if (std::strtof(tried.c_str(), nullptr) != value) {
                continue;
            }
            double distance = std::fabs(std::strtod(tried.c_str(), nullptr) - value);
            if (best.empty() || distance < bestDistance) {
                best = tried;
                bestDistance = distance;
            }
        }
        if (!best.empty()) {
            return best;
        }
    }
    std::snprintf(text, sizeof text, "%.8e", static_cast<double>(value));
    return text;
}

// `value` in the shortest round-trip form; scientific or fixed, or the shorter of the two.
inline std::string ShortestText(float value, std::chars_format format) {
    std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) {
        return sign + "nan";
    }
    if (std::isinf(value)) {
        return sign + "inf";
    }
    const std::string scientific = ShortestScientific(std::fabs(value));
    if (format == std::chars_format::scientific) {
        return sign + scientific;
    }
    const std::size_t e = scientific.find('e');
    std::string digits;
    for (std::size_t i = 0; i < e; ++i) {
        if (scientific[i] != '.') {
            digits += scientific[i];
        }
    }
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    std::string fixed;
    if (exponent >= 0) {
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() > whole) {
            fixed = digits.substr(0, whole) + "." + digits.substr(whole);
        } else {
            // A whole number: its own digits are as short as padding zeros and nearer the value.
            char exact[64];
            std::snprintf(exact, sizeof exact, "%.0f", std::fabs(static_cast<double>(value)));
            fixed = exact;
        }
    } else {
        fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    if (format == std::chars_format::fixed || fixed.size() <= scientific.size()) {
        return sign + fixed;
    }
    return sign + scientific;
}

inline std::to_chars_result CopyOut(char* first, char* last, const std::string& text) {
    if (static_cast<std::size_t>(last - first) < text.size()) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

// The decimal at the start of [first, last) as strtod reads it, without a leading '+' or
// spaces, and with an exponent only where `format` allows one.
inline std::from_chars_result FromChars(const char* first, const char* last, double& value,
                                        std::chars_format format) {
    const char* at = first;
    std::string text;
    if (at != last && *at == '-') {
        text += *at++;
    }
    bool anyDigit = false;
    while (at != last && *at >= '0' && *at <= '9') {
        text += *at++;
        anyDigit = true;
    }
    if (at != last && *at == '.') {
        text += *at++;
        while (at != last && *at >= '0' && *at <= '9') {
            text += *at++;
            anyDigit = true;
        }
    }
    if (!anyDigit) {
        return {first, std::errc::invalid_argument};
    }
    if (format != std::chars_format::fixed && at != last && (*at == 'e' || *at == 'E')) {
        const char* exponent = at + 1;
        std::string tail = "e";
        if (exponent != last && (*exponent == '+' || *exponent == '-')) {
            tail += *exponent++;
        }
        bool exponentDigit = false;
        while (exponent != last && *exponent >= '0' && *exponent <= '9') {
            tail += *exponent++;
            exponentDigit = true;
        }
        if (exponentDigit) {
            text += tail;
            at = exponent;
        }
    }
    errno = 0;
    const double parsed = std::strtod(text.c_str(), nullptr);
    if (errno == ERANGE) {
        return {at, std::errc::result_out_of_range};
    }
    value = parsed;
    return {at, std::errc()};
}

} // namespace caseroll_compat

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

namespace std {

template <class To, class From> constexpr To bit_cast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
                  is_trivially_copyable_v<From>);
    return __builtin_bit_cast(To, from);
}

} // namespace std

namespace std {

inline to_chars_result to_chars(char* first, char* last, float value) {
    return caseroll_compat::CopyOut(first, last,
                                    caseroll_compat::ShortestText(value, chars_format::general));
}

inline to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
    return caseroll_compat::CopyOut(first, last, caseroll_compat::ShortestText(value, format));
}

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format format = chars_format::general) {
    return caseroll_compat::FromChars(first, last, value, format);
}

} // namespace std

#endif
#endif
