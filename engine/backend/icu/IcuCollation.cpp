#include "engine/backend/icu/IcuLocale.h"
#include "engine/text/Collator.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <unicode/coll.h>
#include <unicode/ustring.h>
#include <vector>

namespace Engine::Text {

struct Collator::Backend {
    std::unique_ptr<icu::Collator> collator;
    // Reused across calls: sort keys are made for every identifier at start-up.
    std::vector<UChar> first;
    std::vector<UChar> second;
    std::vector<std::uint8_t> key = std::vector<std::uint8_t>(256);
};

namespace {

// UTF-8 to UTF-16 in `buffer`, ill-formed sequences as U+FFFD, so that Compare and SortKey see
// the same text; returns the length.
int32_t ToUtf16(std::string_view text, std::vector<UChar>& buffer) {
    if (text.empty()) {
        return 0;
    }
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
        throw std::length_error("text of " + std::to_string(text.size()) +
                                " bytes is too long to collate");
    }
    // A UTF-8 sequence never needs more UTF-16 units than it has bytes.
    if (buffer.size() < text.size()) {
        buffer.resize(text.size());
    }
    // Identifiers are mostly ASCII, which widens unit for unit faster than ICU converts it.
    std::size_t ascii = 0;
    while (ascii < text.size() && static_cast<unsigned char>(text[ascii]) < 0x80) {
        buffer[ascii] = static_cast<UChar>(text[ascii]);
        ++ascii;
    }
    if (ascii == text.size()) {
        return static_cast<int32_t>(ascii);
    }
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(buffer.data() + ascii, static_cast<int32_t>(buffer.size() - ascii),
                         &length, text.data() + ascii, static_cast<int32_t>(text.size() - ascii),
                         0xFFFD, nullptr, &status);
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("UTF-8 to UTF-16 failed: ") + u_errorName(status));
    }
    return static_cast<int32_t>(ascii) + length;
}

} // namespace

Collator::Collator(std::string_view culture) : backend(std::make_unique<Backend>()) {
    // An unknown culture gets ICU's fallback: its nearest parent with data, else the root
    // collation; only missing ICU data fails.
    UErrorCode status = U_ZERO_ERROR;
    backend->collator.reset(icu::Collator::createInstance(IcuLocale(culture), status));
    if (U_FAILURE(status) || !backend->collator) {
        throw std::runtime_error("no ICU collator for culture \"" + std::string(culture) +
                                 "\": " + u_errorName(status));
    }
}

Collator::~Collator() = default;

int Collator::Compare(std::string_view a, std::string_view b) {
    int32_t firstLength = ToUtf16(a, backend->first);
    int32_t secondLength = ToUtf16(b, backend->second);
    UErrorCode status = U_ZERO_ERROR;
    UCollationResult result = backend->collator->compare(
        backend->first.data(), firstLength, backend->second.data(), secondLength, status);
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("ICU compare failed: ") + u_errorName(status));
    }
    return result;
}

std::string Collator::SortKey(std::string_view text) {
    int32_t length = ToUtf16(text, backend->first);
    std::vector<std::uint8_t>& key = backend->key;
    auto make = [&] {
        return backend->collator->getSortKey(backend->first.data(), length, key.data(),
                                             static_cast<int32_t>(key.size()));
    };
    int32_t size = make();
    if (size > static_cast<int32_t>(key.size())) {
        key.resize(static_cast<std::size_t>(size));
        size = make();
    }
    if (size <= 0) {
        throw std::runtime_error("ICU made no sort key");
    }
    // ICU ends the key with its only zero byte; without it, keys still order the same way.
    return std::string(reinterpret_cast<const char*>(key.data()),
                       static_cast<std::size_t>(size - 1));
}

} // namespace Engine::Text
