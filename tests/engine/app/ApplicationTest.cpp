/*
 * Checks how requests to leave the program or open an address are recorded, which addresses
 * OpenAddress lets through, and how platform kinds are named. NullApplication keeps the requests
 * in plain members, so no browser is started. The address table gets a new application and log for
 * every entry, so the counts belong to that address alone.
 */
#include "engine/app/Application.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Engine::NullApplication;
using Engine::PlatformKind;

TEST(Application, TheNullApplicationAnswersAndRecords) {
    NullApplication application;
    EXPECT_EQ(application.Platform(), PlatformKind::Desktop);
    application.platform = PlatformKind::Mobile;
    EXPECT_EQ(application.Platform(), PlatformKind::Mobile);

    // Requests are counted one by one, so two calls give 2 and not just a flag.
    application.Quit();
    application.Quit();
    EXPECT_TRUE(
        Engine::OpenAddress(application, "https://example.com/rate?id=1&hl=en_US", Engine::Log()));
    EXPECT_EQ(application.quitRequests, 2);
    EXPECT_EQ(application.openedUrls,
              std::vector<std::string>{"https://example.com/rate?id=1&hl=en_US"});
}

TEST(Application, OnlyWebAndMailAddressesReachThePlatform) {
    struct Case {
        std::string address;
        bool opened;
    };
    const Case cases[] = {
        {"https://www.example.com/dev?id=1&hl=en&gl=US", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"http://example.com:8080/a#b", true},
        {"mailto:someone@example.com", true},
        {"", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"mailto:", false},
        {"example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        // The browser gets the address as its argument: nothing that reads as an option.
        {"--help", false},
        {"-https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--new-window", false},
        {std::string("https://example.com/\0x", 21), false},
        {"https://ex\xC3\xA4mple.com", false},
    };
    for (const Case& c : cases) {
        NullApplication application;
        Engine::Log platformLog;
        Engine::MemoryLogSink log(platformLog);
        EXPECT_EQ(Engine::OpenAddress(application, c.address, platformLog), c.opened) << c.address;
        EXPECT_EQ(application.openedUrls.size(), c.opened ? 1u : 0u) << c.address;
        // A refused address says so in one line of the log.
        EXPECT_EQ(log.lines.size(), c.opened ? 0u : 1u) << c.address;
        // The address with a line break must not split its log message in two.
        for (const std::string& line : log.lines) {
            EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        }
    }
}

TEST(PlatformKind, NamesReadBackInAnyCaseAndNothingElseIsAKind) {
    std::vector<std::string_view> names;
    for (PlatformKind kind : Engine::platformKinds) {
        EXPECT_EQ(Engine::ParsePlatformKind(Engine::PlatformKindName(kind)), kind);
        names.push_back(Engine::PlatformKindName(kind));
    }
    // Also fixes the order of platformKinds, since the names are gathered in that order.
    EXPECT_EQ(names,
              (std::vector<std::string_view>{"editor", "mobile", "console", "web", "desktop"}));
    EXPECT_EQ(Engine::ParsePlatformKind("Mobile"), PlatformKind::Mobile);
    EXPECT_EQ(Engine::ParsePlatformKind("WEB"), PlatformKind::Web);
    // Near misses: an empty text, a cut or lengthened name and a trailing space are refused, so
    // names match as a whole.
    for (const char* text : {"", "phone", "desktop ", "mobil", "consoles", "android"}) {
        EXPECT_FALSE(Engine::ParsePlatformKind(text)) << text;
    }
}

} // namespace
