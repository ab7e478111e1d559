#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brackenfold::UniqueString {

// The identifiers of cases and skins: the standard Base64 of the name's UTF-8 bytes.
class UniqueString {
public:
    static std::string EncodeString(std::string_view normalText);
    // The identifier of all texts joined with no separator; an element without a value adds
    // nothing. An empty list has no text to encode and throws std::invalid_argument.
    static std::string EncodeString(const std::vector<std::optional<std::string>>& normalText);
};

} // namespace Brackenfold::UniqueString
