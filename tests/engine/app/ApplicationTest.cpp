#include "engine/app/Application.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Engine::Application;
using Engine::NullApplication;
using Engine::PlatformKind;

// Puts the null application back as it was and uninstalls any device.
class ApplicationScope {
public:
    ApplicationScope() : before(Application::Null()) { Application::Install(nullptr); }
    ~ApplicationScope() {
        Application::Install(nullptr);
        Application::Null() = before;
    }
    ApplicationScope(const ApplicationScope&) = delete;
    ApplicationScope& operator=(const ApplicationScope&) = delete;

private:
    NullApplication before;
};

TEST(Application, WithoutADeviceTheNullApplicationAnswersAndRecords) {
    ApplicationScope scope;
    Application::Null() = NullApplication{};
    EXPECT_EQ(Application::Platform(), PlatformKind::Desktop);
    Application::Null().platform = PlatformKind::Mobile;
    EXPECT_EQ(Application::Platform(), PlatformKind::Mobile);

    Application::Quit();
    Application::Quit();
    EXPECT_TRUE(Application::OpenUrl("https://example.com/rate?id=1&hl=en_US"));
    EXPECT_EQ(Application::Null().quitRequests, 2);
    EXPECT_EQ(Application::Null().openedUrls,
              std::vector<std::string>{"https://example.com/rate?id=1&hl=en_US"});
}

TEST(Application, AnInstalledDeviceTakesEveryCallUntilItIsRemoved) {
    ApplicationScope scope;
    Application::Null() = NullApplication{};
    NullApplication device;
    device.platform = PlatformKind::Console;
    Application::Install(&device);
    EXPECT_EQ(Application::Platform(), PlatformKind::Console);
    Application::Quit();
    Application::OpenUrl("http://example.org");
    EXPECT_EQ(device.quitRequests, 1);
    EXPECT_EQ(device.openedUrls, std::vector<std::string>{"http://example.org"});
    EXPECT_EQ(Application::Null().quitRequests, 0);
    EXPECT_TRUE(Application::Null().openedUrls.empty());

    Application::Install(nullptr);
    EXPECT_EQ(Application::Platform(), PlatformKind::Desktop);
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
        ApplicationScope scope;
        Application::Null() = NullApplication{};
        Engine::MemoryLogSink log;
        EXPECT_EQ(Application::OpenUrl(c.address), c.opened) << c.address;
        EXPECT_EQ(Application::Null().openedUrls.size(), c.opened ? 1u : 0u) << c.address;
        // A refused address says so in one line of the log.
        EXPECT_EQ(log.lines.size(), c.opened ? 0u : 1u) << c.address;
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
    EXPECT_EQ(names,
              (std::vector<std::string_view>{"editor", "mobile", "console", "web", "desktop"}));
    EXPECT_EQ(Engine::ParsePlatformKind("Mobile"), PlatformKind::Mobile);
    EXPECT_EQ(Engine::ParsePlatformKind("WEB"), PlatformKind::Web);
    for (const char* text : {"", "phone", "desktop ", "mobil", "consoles", "android"}) {
        EXPECT_FALSE(Engine::ParsePlatformKind(text)) << text;
    }
}

} // namespace
