#include "engine/platform/WallClock.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <regex>
#include <string>

namespace {

// The local time as the C library writes it, to the second.
std::string Written(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

// Sets TZ for the test and puts the one before back afterwards.
class TimeZone {
public:
    TimeZone() {
        if (const char* zone = std::getenv("TZ")) {
            before = zone;
        }
    }
    ~TimeZone() {
        if (before) {
            setenv("TZ", before->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    void Set(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    std::optional<std::string> before;
};

// The system's clock in zones east and west of UTC, whole and half hours off: the local date and
// time to the second, then the zone's offset.
TEST(SystemClockTest, WritesTheLocalTimeAndTheZonesOffset) {
    struct Case {
        const char* zone;
        const char* offset;
    };
    TimeZone zone;
    for (const Case& c :
         {Case{"UTC0", "+00:00"}, Case{"IST-5:30", "+05:30"}, Case{"NST3:30", "-03:30"},
          Case{"LINT-14", "+14:00"}, Case{"HST10", "-10:00"}}) {
        zone.Set(c.zone);
        const std::time_t before = std::time(nullptr);
        const std::string time = Engine::SystemClock().LocalTime();
        const std::time_t after = std::time(nullptr);
        EXPECT_TRUE(
            std::regex_match(time, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d)")))
            << c.zone << ": " << time;
        EXPECT_EQ(time.substr(19), c.offset) << c.zone << ": " << time;
        const std::string local = time.substr(0, 19);
        EXPECT_TRUE(local == Written(before) || local == Written(after))
            << c.zone << ": " << time << ", the C library says " << Written(before);
    }
}

} // namespace
