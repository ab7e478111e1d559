#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Says a short text to the player's screen reader, as it happens: the result of an opening, a
// notice. The browser's goes to the page's live region; the headless one keeps what was said.
class Announcer {
public:
    virtual ~Announcer() = default;
    virtual void Announce(std::string_view text) = 0;
};

class RecordingAnnouncer : public Announcer {
public:
    void Announce(std::string_view text) override { said.emplace_back(text); }
    std::vector<std::string> said;
};

} // namespace Engine
