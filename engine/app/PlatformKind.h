#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace Engine {

// What the game runs on, as far as the game cares: the authoring editor, a phone or tablet, a
// game console, a web browser build, or anything else (a desktop computer).
enum class PlatformKind { Editor, Mobile, Console, Web, Desktop };
inline constexpr std::array<PlatformKind, 5> platformKinds{
    PlatformKind::Editor, PlatformKind::Mobile, PlatformKind::Console, PlatformKind::Web,
    PlatformKind::Desktop};

// "editor", "mobile", "console", "web", "desktop".
std::string_view PlatformKindName(PlatformKind kind);
// The kind of one of those names, in any letter case; nothing for any other text.
std::optional<PlatformKind> ParsePlatformKind(std::string_view name);

} // namespace Engine
