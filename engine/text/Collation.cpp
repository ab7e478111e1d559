/*
 * Both functions hand the work to the culture's own collator, so comparisons and sort keys come
 * from the same object.
 */
#include "engine/text/Collation.h"

#include "engine/text/Collator.h"
#include "engine/text/Culture.h"

namespace Engine::Text {

int CompareText(std::string_view a, std::string_view b, const Culture& culture) {
    return culture.TextCollator().Compare(a, b);
}

std::string SortKey(std::string_view text, const Culture& culture) {
    return culture.TextCollator().SortKey(text);
}

} // namespace Engine::Text
