#pragma once

#include "engine/app/Application.h"

#include <functional>
#include <string>

namespace EngineTest {

// An application for a test's platform: it reports `platform`, records quit requests and opened
// addresses, and runs `onRequest` (when set) as each request arrives, so a test can see what had
// happened by then.
class RecordingApplication : public Engine::NullApplication {
public:
    explicit RecordingApplication(Engine::PlatformKind kind = Engine::PlatformKind::Desktop) {
        platform = kind;
    }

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
