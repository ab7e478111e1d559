/*
 * Formats the system's current local time, with its UTC offset, as ISO 8601 text.
 */
#include "engine/platform/WallClock.h"

#include <cstdio>
#include <ctime>

namespace Engine {

std::string SystemClock::LocalTime() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const long offset = local.tm_gmtoff / 60;
    // The sign is printed apart from the size: -210 minutes gives '-', 3 and 30, so "-03:30".
    const long minutes = offset < 0 ? -offset : offset;
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld",
                  local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec, offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return text;
}

} // namespace Engine
