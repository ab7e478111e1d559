#pragma once

#include "app/Script.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Scene;
class SceneObject;
namespace UI {
class Button;
class Label;
} // namespace UI
} // namespace Engine

class UIManager;

// What a script needs from the program that runs the game, beyond the scene itself.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    // The main screen switcher, whose selected screen `expect-screen` reads; nullptr when the
    // scene has none.
    virtual UIManager* MainSwitcher() = 0;
    // Makes the key go down before the next frame. False, with the reason, when it cannot.
    virtual bool PressKey(Engine::Key key, std::string& error) = 0;
    // Writes what the last frame drew as a PNG file. False, with the reason, when it cannot.
    virtual bool SaveScreenshot(const std::filesystem::path& file, std::string& error) = 0;
    // Whether the game has asked the application to quit.
    virtual bool QuitRequested() const = 0;
    // Whether the game has asked to start again (after a restore); a headless run ends there.
    virtual bool RestartRequested() const { return false; }
    // Every address the game has handed to the browser, oldest first.
    virtual std::vector<std::string> OpenedAddresses() const { return {}; }
    // Whether the next frame must be drawn: only the last frame before a screenshot is looked
    // at. The frame runs the same either way; a host that always draws ignores this.
    virtual void DrawNextFrame(bool) {}
};

// Whether a screenshot comes at `from` or after it before the next command that runs frames, so
// that the frame drawn last before `from` is looked at.
bool ScreenshotBeforeNextFrame(const Script& script, std::size_t from);

// Runs a parsed script against a started scene. Every failed expectation is reported and the run
// goes on; a command that cannot be carried out (a click on a button or a slide of a slider that
// is missing, hidden, covered or not interactable, a key that cannot be pressed, a screenshot that
// cannot be written) is an error of the script and ends the run. Each report is handed to
// `report` as it happens, one line ending in a newline: "SCRIPT:LINE: COMMAND NAME: what was
// expected, what was seen".
using ScriptReport = std::function<void(const std::string& line)>;

class ScriptRunner {
public:
    ScriptRunner(Engine::Scene& scene, ScriptHost& host, std::string scriptName,
                 ScriptReport report);

    // True when every command ran and every expectation held.
    bool Run(const Script& script);

    int FailedExpectations() const { return failedExpectations; }
    bool Stopped() const { return stopped; }

private:
    // The command ran (its expectation may have failed); false ends the run.
    bool RunCommand(const ScriptCommand& command);
    bool Click(const ScriptCommand& command);
    bool Slide(const ScriptCommand& command);
    bool Scroll(const ScriptCommand& command);
    bool Key(const ScriptCommand& command);
    bool Wait(const ScriptCommand& command);
    bool ExpectText(const ScriptCommand& command);
    bool ExpectActive(const ScriptCommand& command);
    bool ExpectInteractable(const ScriptCommand& command);
    bool ExpectReelAtRest(const ScriptCommand& command);
    bool ExpectControlsInside(const ScriptCommand& command);
    bool ExpectScreen(const ScriptCommand& command);
    bool Screenshot(const ScriptCommand& command);
    bool ExpectSaves(const ScriptCommand& command);
    bool ExpectDrawn(const ScriptCommand& command);
    bool ExpectQuit(const ScriptCommand& command);
    bool ExpectFocus(const ScriptCommand& command);
    bool ExpectOpened(const ScriptCommand& command);
    bool ExpectUncovered(const ScriptCommand& command);
    // One frame of the command; `last` when the command runs no more after it.
    void Frame(bool last);

    void Fail(const ScriptCommand& command, const std::string& message);
    bool Error(const ScriptCommand& command, const std::string& message);
    // Hands "SCRIPT:LINE: `line`" to the report.
    void Report(const ScriptCommand& command, const std::string& line);

    Engine::Scene& scene;
    ScriptHost& host;
    std::string scriptName;
    ScriptReport report;
    int failedExpectations = 0;
    bool stopped = false;
    // Files replaced (saves written) before the script started, or by the last expect-saves.
    std::uint64_t savesBefore = 0;
    int savesSinceLine = 0;
    // The scene's frames and frames drawn when the last command that runs frames began (the
    // script's start before the first), and its line.
    std::uint64_t framesBeforeCommand = 0;
    std::uint64_t drawnBeforeCommand = 0;
    int frameCommandLine = 0;
    // The addresses opened before the script started, or by the last expect-opened.
    std::size_t addressesBefore = 0;
    // A screenshot follows the running command before the next frame runs.
    bool shownAfter = false;
};

// The object's place in the scene, "Canvas/Main/LoadCasesUI", for messages.
std::string ObjectPath(const Engine::SceneObject& object);

// The active object a NAME or CONTAINER/TEXT names; nullptr with `problem` set otherwise.
Engine::SceneObject* ResolveScriptName(const Engine::Scene& scene, const std::string& name,
                                       std::string& problem);
// The label that `expect-text` reads and the button that `click` presses: the object's own, else
// its first active descendant's (a button's caption is its child's label); nullptr when none.
const Engine::UI::Label* ShownLabel(Engine::SceneObject& object);
Engine::UI::Button* PressedButton(Engine::SceneObject& object);
