#include "engine/backend/web/WebPage.h"

#include <cstdint>
#include <cstdlib>
#include <emscripten.h>
#include <emscripten/html5.h>

// In WebLibrary.js; the parameter's value is the caller's to free.
extern "C" {
void engine_page_event(const char* name, const char* detail, int detailLength);
char* engine_page_parameter(const char* name);
unsigned engine_page_entropy();
}

namespace {

std::function<void()>& Back() {
    static std::function<void()> back;
    return back;
}

} // namespace

// Called from the page when the history's back took its entry away.
extern "C" EMSCRIPTEN_KEEPALIVE void engine_page_back() {
    if (Back()) {
        Back()();
    }
}

namespace Engine::Web {

namespace {

void Event(const char* name, std::string_view detail = {}) {
    engine_page_event(name, detail.data(), static_cast<int>(detail.size()));
}

void Step(void* frame) {
    auto& step = *static_cast<std::function<bool()>*>(frame);
    if (!step()) {
        emscripten_cancel_main_loop();
        delete &step;
    }
}

} // namespace

std::string PageParameter(const std::string& name) {
    char* value = engine_page_parameter(name.c_str());
    std::string result(value);
    std::free(value);
    return result;
}

std::uint32_t EntropySeed() {
    return engine_page_entropy();
}

void CanvasSize(int& width, int& height) {
    double cssWidth = 0;
    double cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    width = cssWidth >= 1 ? static_cast<int>(cssWidth) : 1280;
    height = cssHeight >= 1 ? static_cast<int>(cssHeight) : 720;
}

void PageStarted() {
    Event("started");
}

void PageEnded() {
    Event("ended");
}

void PageFailed(std::string_view reason) {
    Event("failed", reason);
}

void OnBack(std::function<void()> back) {
    Back() = std::move(back);
}

void RunMainLoop(std::function<bool()> frame) {
    // 0 frames a second: on the display's refresh. The loop owns the step until it ends.
    emscripten_set_main_loop_arg(&Step, new std::function<bool()>(std::move(frame)), 0, false);
}

void PageLogSink::Write(std::string_view line) {
    Event("log", line);
}

} // namespace Engine::Web
