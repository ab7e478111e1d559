/*
 * Converts platform kinds to and from their names through one shared table, so both directions
 * agree.
 */
#include "engine/app/PlatformKind.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Engine {

namespace {
// Names must be in lower case, because parsing folds only the incoming text: "Web" becomes "web"
// and matches.
constexpr std::array<std::pair<PlatformKind, std::string_view>, 5> names{{
    {PlatformKind::Editor, "editor"},
    {PlatformKind::Mobile, "mobile"},
    {PlatformKind::Console, "console"},
    {PlatformKind::Web, "web"},
    {PlatformKind::Desktop, "desktop"},
}};

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
} // namespace

std::string_view PlatformKindName(PlatformKind kind) {
    for (const auto& [each, name] : names) {
        if (each == kind) {
            return name;
        }
    }
    // Reached only by a value that the table does not hold.
    return "desktop";
}

std::optional<PlatformKind> ParsePlatformKind(std::string_view text) {
    for (const auto& [kind, name] : names) {
        if (text.size() == name.size() &&
            std::equal(text.begin(), text.end(), name.begin(),
                       [](char a, char b) { return Lower(a) == b; })) {
            return kind;
        }
    }
    // Unlike the lookup by kind, unknown text gets no default, leaving the choice to the caller.
    return std::nullopt;
}

} // namespace Engine
