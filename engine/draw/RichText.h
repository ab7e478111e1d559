#pragma once

#include "engine/draw/GlyphRasterizer.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine::Draw {

// One character of marked-up text with the face it is drawn in.
struct StyledChar {
    char32_t codepoint = 0;
    FontStyle style = FontStyle::Regular;
};

// Decodes UTF-8 text (ill-formed bytes become U+FFFD) and reads the italic tags: "<i>" starts
// italics and "</i>" ends them (nesting counts, a stray end tag is dropped). Every other '<' is
// text, and so is a character after the escape character (ESC, U+001B) when it is '<' or ESC.
void ParseRichText(std::string_view text, std::vector<StyledChar>& out);

// `text` (a name from a catalog) to put into marked-up text so that it shows as written: its
// '<' and ESC characters escaped, so that it starts and ends no tag.
std::string EscapeRichText(std::string_view text);

} // namespace Engine::Draw
