/*
 * Derives an identifier from a name by encoding its bytes, so equal names give equal identifiers.
 */
#include "game/data/UniqueString.h"

#include "engine/text/Base64.h"

#include <stdexcept>

namespace Brackenfold::UniqueString {

std::string UniqueString::EncodeString(std::string_view normalText) {
    return Engine::Text::Base64Encode(normalText);
}

std::string UniqueString::EncodeString(const std::vector<std::optional<std::string>>& normalText) {
    if (normalText.empty()) {
        throw std::invalid_argument("EncodeString: the list holds no text to encode");
    }
    // The parts "ab", no value and "c" join to "abc", which encodes to "YWJj".
    std::string joined;
    for (const auto& part : normalText) {
        if (part) {
            joined += *part;
        }
    }
    return EncodeString(joined);
}

} // namespace Brackenfold::UniqueString
