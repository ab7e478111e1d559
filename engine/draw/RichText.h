#pragma once

#include "engine/draw/GlyphRasterizer.h"

#include <string_view>
#include <vector>

namespace Engine::UI {

// One character of marked-up text with the face it is drawn in.
struct StyledChar {
    char32_t codepoint = 0;
    FontStyle style = FontStyle::Regular;
};

// Decodes UTF-8 text (ill-formed bytes become U+FFFD) and reads the italic tags: "<i>" starts
// italics and "</i>" ends them (nesting counts, a stray end tag is dropped). Every other '<' is
// text.
void ParseRichText(std::string_view text, std::vector<StyledChar>& out);

} // namespace Engine::UI
