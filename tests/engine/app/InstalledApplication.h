#pragma once

#include "engine/app/Application.h"

#include <functional>
#include <string>

namespace EngineTest {

// A recording application installed for as long as the scope lives: it reports `platform`,
// records quit requests and opened addresses, and runs `onRequest` (when set) as each request
// arrives, so a test can see what had happened by then.
class InstalledApplication : public Engine::NullApplication {
public:
    explicit InstalledApplication(Engine::PlatformKind kind = Engine::PlatformKind::Desktop) {
        platform = kind;
        Engine::Application::Install(this);
    }
    ~InstalledApplication() override { Engine::Application::Install(nullptr); }
    InstalledApplication(const InstalledApplication&) = delete;
    InstalledApplication& operator=(const InstalledApplication&) = delete;

    void Quit() override {
        if (onRequest) {
            onRequest();
        }
        NullApplication::Quit();
    }
    void OpenUrl(const std::string& address) override {
        if (onRequest) {
            onRequest();
        }
        NullApplication::OpenUrl(address);
    }

    std::function<void()> onRequest;
};

} // namespace EngineTest
