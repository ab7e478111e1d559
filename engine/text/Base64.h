#pragma once

#include <string>
#include <string_view>

namespace Engine::Text {

// The standard Base64 of the bytes: A-Z a-z 0-9 + /, padded with '=', no line breaks.
std::string Base64Encode(std::string_view bytes);

} // namespace Engine::Text
