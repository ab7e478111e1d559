/*
 * Turns the interface into a JSON list for the page and carries the page's acts back to the
 * controls. AfterFrame queues at most one description at a time; Describe builds it and sends it
 * when it differs from `shown`. The acts find their control by its index in `shown`, so that list
 * has to match what the page last received. The exported functions reach the reader through
 * `current` and do nothing while it is null.
 */
#include "engine/backend/web/WebScreenReader.h"

#include "engine/backend/web/WebPage.h"
#include "engine/core/Scene.h"
#include "engine/ui/Control.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/Slider.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <emscripten.h>

extern "C" {
void engine_page_event(const char* name, const char* detail, int detailLength);
}

namespace {

Engine::Web::WebScreenReader* current = nullptr;

// The length goes along because a string_view need not end in a zero byte.
void Event(const char* name, std::string_view detail) {
    engine_page_event(name, detail.data(), static_cast<int>(detail.size()));
}

void AppendJsonText(std::string& json, std::string_view text) {
    json += '"';
    for (char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            json += escaped;
        } else {
            json += c;
        }
    }
    json += '"';
}

// Without a precision, to_chars writes the shortest text that reads back as the same float, so
// 0.1f gives 0.1.
void AppendNumber(std::string& json, float value) {
    char text[32];
    json.append(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// A place on the canvas to the hundredth of a pixel, written with whole numbers: the shortest
// form of a float is slow to find here, and every change of screen writes a few hundred.
void AppendPixels(std::string& json, float value) {
    // Below this limit the hundredths stay under 1e11, well within a long long.
    if (!std::isfinite(value) || std::fabs(value) >= 1e9f) {
        AppendNumber(json, value);
        return;
    }
    // Rounding comes before the sign is looked at, so -0.004 becomes 0 and is written without a
    // minus. For -3.07 this gives -307, then whole 3 and part 7.
    const long long hundredths = std::llround(static_cast<double>(value) * 100);
    const long long whole = std::llabs(hundredths) / 100;
    const long long part = std::llabs(hundredths) % 100;
    if (hundredths < 0) {
        json += '-';
    }
    char text[24];
    json.append(text, std::to_chars(text, text + sizeof text, whole).ptr);
    if (part != 0) {
        json += '.';
        // The tens digit is written even when it is 0, so part 7 becomes .07; a last digit of 0 is
        // dropped, so part 50 becomes .5.
        json += static_cast<char>('0' + part / 10);
        if (part % 10 != 0) {
            json += static_cast<char>('0' + part % 10);
        }
    }
}

const char* RoleName(Engine::UI::AccessibleItem::Role role) {
    switch (role) {
    case Engine::UI::AccessibleItem::Role::Button:
        return "button";
    case Engine::UI::AccessibleItem::Role::Checkbox:
        return "checkbox";
    case Engine::UI::AccessibleItem::Role::Slider:
        return "slider";
    case Engine::UI::AccessibleItem::Role::Text:
        break;
    }
    return "text";
}

std::string Json(const std::vector<Engine::UI::AccessibleItem>& items) {
    std::string json = "[";
    for (const Engine::UI::AccessibleItem& item : items) {
        // A size of 1 means that only the opening bracket is there, so the first item gets no
        // comma before it.
        json += json.size() > 1 ? ",{\"role\":\"" : "{\"role\":\"";
        json += RoleName(item.role);
        json += "\",\"name\":";
        AppendJsonText(json, item.name);
        for (auto [key, value] : {std::pair{"x", item.area.x},
                                  {"y", item.area.y},
                                  {"width", item.area.width},
                                  {"height", item.area.height}}) {
            json += ",\"";
            json += key;
            json += "\":";
            AppendPixels(json, value);
        }
        if (item.role == Engine::UI::AccessibleItem::Role::Checkbox) {
            json += item.checked ? ",\"checked\":true" : ",\"checked\":false";
        }
        if (item.role == Engine::UI::AccessibleItem::Role::Slider) {
            // Slider numbers keep their full precision: rounded to hundredths like the places, a
            // step of 0.001 would become 0.
            for (auto [key, value] : {std::pair{"value", item.value},
                                      {"min", item.minValue},
                                      {"max", item.maxValue},
                                      {"step", item.step}}) {
                json += ",\"";
                json += key;
                json += "\":";
                AppendNumber(json, value);
            }
        }
        if (item.focused) {
            json += ",\"focused\":true";
        }
        json += "}";
    }
    return json + "]";
}

} // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void engine_screen_press(int index) {
    if (current != nullptr) {
        current->Press(index);
        // The loop may be resting: what the reader did shows in the next frame.
        Engine::Web::WakeMainLoop();
    }
}
EMSCRIPTEN_KEEPALIVE void engine_screen_set(int index, double value) {
    if (current != nullptr) {
        current->Set(index, static_cast<float>(value));
        // The loop may be resting: what the reader did shows in the next frame.
        Engine::Web::WakeMainLoop();
    }
}
EMSCRIPTEN_KEEPALIVE void engine_screen_focus(int index) {
    if (current != nullptr) {
        current->Focus(index);
        // The loop may be resting: what the reader did shows in the next frame.
        Engine::Web::WakeMainLoop();
    }
}
}

namespace Engine::Web {

WebScreenReader::WebScreenReader(Scene& scene)
    : scene(&scene), self(std::make_shared<WebScreenReader*>(this)) {
    current = this;
}

// The queued task holds its own share of `self`, so the cell outlives the reader and the null
// tells the task that the reader is gone.
WebScreenReader::~WebScreenReader() {
    *self = nullptr;
    // A newer reader may have taken `current` over; it must stay reachable when this one goes.
    if (current == this) {
        current = nullptr;
    }
}

void WebScreenReader::AfterFrame() {
    // A frame that changed nothing of the interface (the reel's, where only the world moves)
    // costs the page no task.
    if (describing || scene->System<UI::InterfaceSystem>().InterfaceChanges() == seenChanges) {
        return;
    }
    // Changes made before the task runs need no second task, since Describe reads the interface as
    // it is by then.
    describing = true;
    RunInPieces([self = self] {
        if (WebScreenReader* reader = *self) {
            // Cleared first, so that later frames can queue the next description.
            reader->describing = false;
            reader->Describe();
        }
        // One step is the whole work; true would put it back in the line.
        return false;
    });
}

void WebScreenReader::Describe() {
    UI::InterfaceSystem& system = scene->System<UI::InterfaceSystem>();
    // The world view (the reel's cards) is no part of the description.
    seenChanges = system.InterfaceChanges();
    // The change count was taken before this reading, so a change counted during it makes the next
    // AfterFrame describe again.
    std::vector<UI::AccessibleItem> now = UI::DescribeScreen(system);
    const bool same = std::equal(
        now.begin(), now.end(), shown.begin(), shown.end(),
        [](const UI::AccessibleItem& a, const UI::AccessibleItem& b) { return a.SameAs(b); });
    // Replaced even when nothing differs: the indexes still match the page's, and the items carry
    // the controls found just now.
    shown = std::move(now);
    if (!same) {
        Event("screen", Json(shown));
    }
}

// The index comes from the page and may be out of range. Callers also test the result, as the
// item's control may be null.
UI::Control* WebScreenReader::ControlAt(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= shown.size()) {
        return nullptr;
    }
    return shown[static_cast<std::size_t>(index)].control.Get();
}

void WebScreenReader::Press(int index) {
    if (UI::Control* control = ControlAt(index)) {
        // Focus moves first, so that the press fed next goes to this control and not to the one
        // focused before.
        UI::KeyboardFocus& focus = scene->System<UI::InterfaceSystem>().Events().Focus();
        focus.FocusOn(*control);
        focus.Feed(UI::Navigation::Press);
    }
}

void WebScreenReader::Set(int index, float value) {
    // The cast gives null both for a null control and for one that is not a slider, so either way
    // nothing is set.
    if (auto* slider = dynamic_cast<UI::Slider*>(ControlAt(index))) {
        slider->SetValue(value);
    }
}

void WebScreenReader::Focus(int index) {
    if (UI::Control* control = ControlAt(index)) {
        scene->System<UI::InterfaceSystem>().Events().Focus().FocusOn(*control);
    }
}

void PageAnnouncer::Announce(std::string_view text) {
    Event("announce", text);
}

} // namespace Engine::Web
