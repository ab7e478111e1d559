#pragma once

#include <string>

namespace Engine {

// The time where the player is, for what follows the player's calendar rather than the game's
// steps. Each platform has one; tests fix it.
class WallClock {
public:
    virtual ~WallClock() = default;
    // The local time now in ISO 8601 with its offset from UTC: "2026-12-31T21:45:07+01:00". Its
    // first ten characters are the local date.
    virtual std::string LocalTime() const = 0;
};

// The system's clock in the system's time zone.
class SystemClock : public WallClock {
public:
    std::string LocalTime() const override;
};

// A clock that shows what it is set to, for tests.
class FixedClock : public WallClock {
public:
    explicit FixedClock(std::string time) : time(std::move(time)) {}
    std::string LocalTime() const override { return time; }
    std::string time;
};

} // namespace Engine
