#include "engine/backend/web/WebPage.h"

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <utility>

// In WebLibrary.js; the parameter's value is the caller's to free.
extern "C" {
void engine_page_event(const char* name, const char* detail, int detailLength);
char* engine_page_parameter(const char* name);
void engine_loop_start();
void engine_loop_wake();
void engine_pieces_schedule();
int engine_page_reduced_motion();
unsigned engine_page_entropy();
}

namespace {

std::function<void()>& Back() {
    static std::function<void()> back;
    return back;
}

std::function<void()>& LetGo() {
    static std::function<void()> letGo;
    return letGo;
}

std::function<double()>& LoopFrame() {
    static std::function<double()> frame;
    return frame;
}

std::deque<std::function<bool()>>& Pieces() {
    static std::deque<std::function<bool()>> pieces;
    return pieces;
}

// Set by StopMainLoop: the loop runs no more frames.
bool& LoopStopped() {
    static bool stopped = false;
    return stopped;
}

// Whether the last frame asked for the next at once (something moves), and whether a step of the
// piecewise work waits for the end of the next frame: while frames follow each other, one step
// runs after each, since steps back to back would push the frames out.
bool& Animating() {
    static bool animating = false;
    return animating;
}
bool& StepAfterFrame() {
    static bool waiting = false;
    return waiting;
}

} // namespace

// Called from the page when another tab takes the game over.
extern "C" EMSCRIPTEN_KEEPALIVE void engine_page_let_go() {
    if (LetGo()) {
        LetGo()();
    }
}

// Called from the page (WebLibrary.js) in a task of its own: one step of the first piecewise
// work, which then goes to the back of the line.
extern "C" EMSCRIPTEN_KEEPALIVE void engine_pieces_step() {
    auto& pieces = Pieces();
    if (pieces.empty()) {
        return;
    }
    std::function<bool()> step = std::move(pieces.front());
    pieces.pop_front();
    if (step()) {
        pieces.push_back(std::move(step));
    }
    if (pieces.empty()) {
        return;
    }
    if (Animating()) {
        StepAfterFrame() = true;
    } else {
        engine_pieces_schedule();
    }
}

// Called from the page's loop (WebLibrary.js) for each frame: the seconds it may rest before the
// next one, negative once the loop has ended.
extern "C" EMSCRIPTEN_KEEPALIVE double engine_loop_frame() {
    std::function<double()>& frame = LoopFrame();
    const double rest = frame && !LoopStopped() ? frame() : -1;
    Animating() = rest == 0 && !LoopStopped();
    if (StepAfterFrame()) {
        StepAfterFrame() = false;
        if (!Pieces().empty()) {
            engine_pieces_schedule();
        }
    }
    if (rest < 0 || LoopStopped()) {
        frame = nullptr;
        LoopStopped() = false;
        return -1;
    }
    return rest;
}

// Called from the page when the history's back took its entry away.
extern "C" EMSCRIPTEN_KEEPALIVE void engine_page_back() {
    if (Back()) {
        Back()();
        // The key waits for a frame, which a loop at rest would not run.
        engine_loop_wake();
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

bool PrefersReducedMotion() {
    return engine_page_reduced_motion() != 0;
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

void PageLanguage(std::string_view shown, std::string_view chosen) {
    std::string detail(shown);
    detail += '\n';
    detail += chosen;
    Event("language", detail);
}

void PageRestart() {
    Event("restart");
}

void OnBack(std::function<void()> back) {
    Back() = std::move(back);
}

void OnLetGo(std::function<void()> letGo) {
    LetGo() = std::move(letGo);
}

void RunMainLoop(std::function<double()> frame) {
    LoopFrame() = std::move(frame);
    LoopStopped() = false;
    engine_loop_start();
}

void StopMainLoop() {
    LoopStopped() = true;
}

void WakeMainLoop() {
    engine_loop_wake();
}

void RunInPieces(std::function<bool()> step) {
    auto& pieces = Pieces();
    pieces.push_back(std::move(step));
    if (pieces.size() == 1) {
        engine_pieces_schedule();
    }
}

void PageLogSink::Write(std::string_view line) {
    Event("log", line);
}

} // namespace Engine::Web
