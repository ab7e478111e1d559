#include "engine/backend/web/WebPage.h"

#include <cstdlib>
#include <emscripten.h>
#include <emscripten/html5.h>

// In WebLibrary.js; the parameter's value is the caller's to free.
extern "C" {
void engine_page_event(const char* name, const char* detail, int detailLength);
char* engine_page_parameter(const char* name);
void engine_loop_start();
void engine_loop_wake();
}

namespace {

std::function<void()>& Back() {
    static std::function<void()> back;
    return back;
}

std::function<double()>& LoopFrame() {
    static std::function<double()> frame;
    return frame;
}

} // namespace

// Called from the page's loop (WebLibrary.js) for each frame: the seconds it may rest before the
// next one, negative once the loop has ended.
extern "C" EMSCRIPTEN_KEEPALIVE double engine_loop_frame() {
    std::function<double()>& frame = LoopFrame();
    if (!frame) {
        return -1;
    }
    const double rest = frame();
    if (rest < 0) {
        frame = nullptr;
    }
    return rest;
}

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

} // namespace

std::string PageParameter(const std::string& name) {
    char* value = engine_page_parameter(name.c_str());
    std::string result(value);
    std::free(value);
    return result;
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

void RunMainLoop(std::function<double()> frame) {
    LoopFrame() = std::move(frame);
    engine_loop_start();
}

void WakeMainLoop() {
    engine_loop_wake();
}

void PageLogSink::Write(std::string_view line) {
    Event("log", line);
}

} // namespace Engine::Web
