#include "engine/app/Application.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <array>

namespace Engine {

namespace {
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
           });
}
} // namespace

bool IsOpenableAddress(std::string_view address) {
    // Printable ASCII but the space: no controls, no line breaks, nothing a browser or the
    // program that starts it would read as a second argument.
    if (!std::all_of(address.begin(), address.end(), [](char c) { return c > ' ' && c < 127; })) {
        return false;
    }
    for (std::string_view scheme : std::array<std::string_view, 2>{"https://", "http://"}) {
        if (StartsWithIgnoringCase(address, scheme)) {
            // A host must follow.
            std::string_view rest = address.substr(scheme.size());
            return !rest.empty() && rest.front() != '/';
        }
    }
    return StartsWithIgnoringCase(address, "mailto:") && address.size() > 7;
}

bool OpenAddress(ApplicationDevice& application, const std::string& address, const Log& log) {
    if (!IsOpenableAddress(address)) {
        // The log gets one line whatever the address holds.
        std::string shown = address;
        std::replace_if(
            shown.begin(), shown.end(), [](char c) { return c < ' ' || c == 127; }, '?');
        log.Write("Refused to open the address \"" + shown +
                  "\": only http, https and mailto addresses are opened");
        return false;
    }
    application.OpenUrl(address);
    return true;
}

} // namespace Engine
