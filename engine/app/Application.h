#pragma once

#include "engine/app/PlatformKind.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Log;

// What the platform does for the application: say what it runs on, end the program or start it
// again, hand a web address to the system's browser.
class ApplicationDevice {
public:
    virtual ~ApplicationDevice() = default;
    virtual PlatformKind Platform() const = 0;
    // Asks the program to end; the main loop ends after the frame that asked.
    virtual void Quit() = 0;
    // Asks for the game to start again on what its data folder holds now (restored data); the
    // main loop makes the scene anew after the frame that asked.
    virtual void Restart() = 0;
    // Opens an address that IsOpenableAddress accepted; the result is not waited for.
    virtual void OpenUrl(const std::string& address) = 0;
};

// No platform to act on (headless runs and tests): it runs on whatever it is told, desktop
// unless told otherwise, and records what it was asked to do.
class NullApplication : public ApplicationDevice {
public:
    PlatformKind Platform() const override { return platform; }
    void Quit() override { ++quitRequests; }
    void Restart() override { ++restartRequests; }
    void OpenUrl(const std::string& address) override { openedUrls.push_back(address); }

    PlatformKind platform = PlatformKind::Desktop;
    int quitRequests = 0;
    int restartRequests = 0;
    std::vector<std::string> openedUrls;
};

// Whether an address may go to the system's browser: an absolute http, https or mailto address
// of printable ASCII without spaces. Addresses are authored data and may have been edited, and
// the browser is started with the address as an argument, so nothing else is let through.
bool IsOpenableAddress(std::string_view address);

// Hands the address to the application when IsOpenableAddress accepts it; otherwise writes to
// `log` that it was refused. Returns whether it was handed on.
bool OpenAddress(ApplicationDevice& application, const std::string& address, const Log& log);

} // namespace Engine
