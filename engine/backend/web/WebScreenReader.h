#pragma once

#include "engine/app/Announcer.h"
#include "engine/ui/ScreenDescription.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Scene;
}

namespace Engine::Web {

// Mirrors the screen for screen readers as the page's layer of elements over the canvas
// (tools/web/index.html): after each frame whose interface changed, in a task of its own (the
// frame's ends first), the screen's description goes to the page (the "screen" event, JSON)
// when it differs from the last one sent. The page's
// elements act through the exported engine_screen_press, engine_screen_set and
// engine_screen_focus, by the item's index in the last description: a press does what a tap
// does, in the next frame. One at a time: the last made is the one the page reaches.
class WebScreenReader {
public:
    explicit WebScreenReader(Scene& scene);
    ~WebScreenReader();
    WebScreenReader(const WebScreenReader&) = delete;
    WebScreenReader& operator=(const WebScreenReader&) = delete;

    void AfterFrame();

    // The page's acts; an index that no longer stands for a control does nothing.
    void Press(int index);
    void Set(int index, float value);
    void Focus(int index);

private:
    void Describe();
    UI::Control* ControlAt(int index) const;

    Scene* scene;
    // This reader for as long as it lasts (the task that describes the screen may come later).
    std::shared_ptr<WebScreenReader*> self;
    bool describing = false;
    std::uint64_t seenChanges = 0;
    std::vector<UI::AccessibleItem> shown;
};

// Says the text through the page's live region (the "announce" event).
class PageAnnouncer : public Announcer {
public:
    void Announce(std::string_view text) override;
};

} // namespace Engine::Web
