#pragma once

#include <string>
#include <string_view>

namespace Engine::Text {

class Culture;

// Compares UTF-8 text by the culture's collation rules: negative, zero or positive.
int CompareText(std::string_view a, std::string_view b, const Culture& culture);

// The sort key of UTF-8 text in the culture: comparing two keys with std::string's
// operator< orders them exactly as CompareText orders their texts. Keys of different cultures
// do not compare.
std::string SortKey(std::string_view text, const Culture& culture);

} // namespace Engine::Text
