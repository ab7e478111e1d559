/*
 * Cuts the text of a macro's argument list into trimmed names and unwraps those marked optional.
 */
#include "engine/core/DeclaredReferences.h"

namespace Engine::Detail {

std::vector<std::string_view> SplitNames(std::string_view names) {
    std::vector<std::string_view> split;
    while (!names.empty()) {
        const std::size_t comma = names.find(',');
        // Without a comma, `npos` makes this take all the remaining text, and the loop then ends:
        // "icon, label" gives "icon", then "label".
        std::string_view name = names.substr(0, comma);
        while (!name.empty() && name.front() == ' ') {
            name.remove_prefix(1);
        }
        while (!name.empty() && name.back() == ' ') {
            name.remove_suffix(1);
        }
        split.push_back(name);
        names = comma == std::string_view::npos ? std::string_view{} : names.substr(comma + 1);
    }
    return split;
}

std::string_view OptionalName(std::string_view written) {
    constexpr std::string_view marker = "ENGINE_OPTIONAL_REFERENCE(";
    // An unmarked name gives an empty result, which PathName::Field reads as not optional.
    if (!written.starts_with(marker) || !written.ends_with(')')) {
        return {};
    }
    std::string_view name = written.substr(marker.size(), written.size() - marker.size() - 1);
    while (!name.empty() && name.front() == ' ') {
        name.remove_prefix(1);
    }
    while (!name.empty() && name.back() == ' ') {
        name.remove_suffix(1);
    }
    return name;
}

} // namespace Engine::Detail
