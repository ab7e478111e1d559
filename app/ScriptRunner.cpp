/*
 * Plays a parsed script of commands against a running game scene: clicks, key presses, slides,
 * scrolls and waits drive it, and expectations check what came of them. Run hands each command to
 * RunCommand; commands that act on an object look it up by name, act through the interface system
 * or the host, then run frames through Frame. A failed expectation is reported and counted and the
 * script goes on, while an error ends it. The save, address, frame and draw counts stored by Run
 * are baselines that later expectations subtract from, so they must be taken before the first
 * command.
 */
#include "app/ScriptRunner.h"

#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WeakRef.h"
#include "engine/display/DisplayDevice.h"
#include "engine/draw/WorldSprite.h"
#include "engine/files/Files.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Control.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Placement.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/economy/CaseManager.h"
#include "game/opening/GameLogic.h"
#include "game/opening/ThisSkinGame.h"
#include "game/widgets/UIManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using Engine::SceneObject;
using Engine::UI::Button;
using Engine::UI::Control;
using Engine::UI::Label;
using Engine::UI::Slider;

// Gives ExpectActive the same word for the state it wanted and the state it saw.
std::string ActiveWord(bool active) {
    return active ? "active" : "inactive";
}

// Calls `visit` on `object` and every active descendant, depth first in sibling order, until it
// returns true; inactive subtrees are skipped. True when `visit` did.
template <class Visit> bool VisitActive(SceneObject& object, Visit&& visit) {
    // Tests the whole chain of parents, so starting from an object inside an inactive subtree
    // visits nothing at all.
    if (!object.ActiveInHierarchy()) {
        return false;
    }
    // The object comes before its children, so a match on a parent wins over a match below it.
    if (visit(object)) {
        return true;
    }
    // The child count is read again on each pass, and a true from any depth unwinds the whole walk
    // at once.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (VisitActive(object.Child(i), visit)) {
            return true;
        }
    }
    return false;
}

// Walks the roots in order and returns the first active match, so among active objects of the same
// name the earlier one in the hierarchy wins. Null when no active object has the name.
SceneObject* FirstActiveNamed(const Engine::Scene& scene, std::string_view name) {
    SceneObject* found = nullptr;
    // The test of `found` ends the loop over the roots; the visitor's true result ends only the
    // walk inside one root.
    for (std::size_t i = 0; i < scene.RootCount() && found == nullptr; ++i) {
        VisitActive(scene.Root(i), [&](SceneObject& object) {
            if (object.Name() == name) {
                found = &object;
            }
            return found != nullptr;
        });
    }
    return found;
}

// The component of type T on the object, else on its first active descendant that has one
// enabled: a button's caption is its child's label.
template <class T> T* OwnOrActiveDescendant(SceneObject& object) {
    // The object's own component is returned even when it is disabled, and it hides an enabled one
    // further down. Callers that need a usable component must therefore check that themselves, as
    // Click, Slide and Scroll do.
    if (T* own = object.GetComponent<T>()) {
        return own;
    }
    T* found = nullptr;
    VisitActive(object, [&](SceneObject& node) {
        // Below the object a disabled component is passed over and the search goes on, unlike the
        // object's own component above.
        if (T* candidate = node.GetComponent<T>(); candidate != nullptr && candidate->Enabled()) {
            found = candidate;
        }
        return found != nullptr;
    });
    return found;
}

// The texts that the active labels under `object` show, in order.
std::vector<std::string> ShownTexts(SceneObject& object) {
    std::vector<std::string> texts;
    VisitActive(object, [&](SceneObject& node) {
        if (const Label* label = node.GetComponent<Label>();
            label != nullptr && label->IsActiveAndEnabled()) {
            texts.push_back(label->Text());
        }
        // False keeps the walk going, so that the texts of the whole subtree are gathered and not
        // just the first.
        return false;
    });
    return texts;
}

// Where a press at this pixel goes, as the event system finds it: the topmost graphic drawn
// there, and the first receiver of presses from it up through its ancestors.
struct PressTarget {
    // Null when no graphic is found at the pixel; the receiver is then null too.
    const Engine::UI::Graphic* hit = nullptr;
    // Null with a hit set means that something is drawn there but neither it nor an ancestor takes
    // presses.
    Engine::Component* receiver = nullptr;
};

// Click and Slide ask this before they send any event, so that a covered control is reported by
// the path of what covers it and the press does not land on something else.
PressTarget PressTargetAt(Engine::UI::InterfaceSystem& system, Engine::Vector2 pixel) {
    PressTarget target;
    target.hit = system.GraphicAt(pixel);
    if (target.hit == nullptr) {
        return target;
    }
    // Starts at the hit object itself, then climbs: a press on a button's label, say, is received
    // by the button above it.
    for (const SceneObject* node = &target.hit->Object(); node != nullptr; node = node->Parent()) {
        for (const auto& component : node->Components()) {
            auto* receiver = dynamic_cast<Engine::UI::PointerReceiver*>(component.get());
            // The interests are a set of bits, so a component that receives only other pointer
            // events is passed over, as is a disabled one; the climb then goes on to the parent.
            if (receiver != nullptr &&
                (receiver->PointerInterests() & Engine::UI::PressInterest) != 0 &&
                component->IsActiveAndEnabled()) {
                target.receiver = component.get();
                return target;
            }
        }
    }
    return target;
}

// Rounds to the nearest whole pixel, halves away from zero: (12.5, 7.4) is shown as "(13, 7)".
std::string Pixel(Engine::Vector2 pixel) {
    return "(" + std::to_string(std::lround(pixel.x)) + ", " +
           std::to_string(std::lround(pixel.y)) + ")";
}

// The command as a report names it: its keyword and the name it acts on.
std::string Named(const ScriptCommand& command) {
    return std::string(CommandKeyword(command.kind)) +
           (command.name.empty() ? "" : " " + command.name);
}

// A number with at most six significant digits, as "2.5" or "0.016".
std::string Shown(double value) {
    // The longest texts %g gives for a double, such as "-1.23457e-308", take 13 characters, so 32
    // leave ample room.
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The game replaces no file but its save and the small files beside it, so every other
// replacement is one write of the save.
std::uint64_t SaveWrites(const Engine::Platform& platform) {
    // One reading means little alone; Run and ExpectSaves each take one, and the difference
    // between them is the number of saves in between.
    return Engine::Files::ReplacementCount() - platform.data.SideWrites();
}

std::uint64_t FramesDrawn(const Engine::Scene& scene) {
    return scene.System<Engine::UI::InterfaceSystem>().FramesDrawn();
}

} // namespace

// Climbs to the root and puts each parent's name in front, so Play inside Menu inside Canvas gives
// "Canvas/Menu/Play". Reports use it because a bare name may occur more than once in a scene.
std::string ObjectPath(const SceneObject& object) {
    std::string path = object.Name();
    for (const SceneObject* node = object.Parent(); node != nullptr; node = node->Parent()) {
        path = node->Name() + "/" + path;
    }
    return path;
}

// In the initialisers the parameters hide the members of the same names, so the moves empty the
// constructor's own copies.
ScriptRunner::ScriptRunner(Engine::Scene& scene, ScriptHost& host, std::string scriptName,
                           ScriptReport report)
    : scene(scene), host(host), scriptName(std::move(scriptName)), report(std::move(report)) {}

namespace {

// Steps are floats: a time reached within a microsecond counts as reached.
constexpr double waitTolerance = 1e-6;

// Whether the command runs a frame whenever it succeeds (one that fails ends the script).
bool RunsAFrame(const ScriptCommand& command) {
    // Must stay in step with the commands that call Frame. Run uses the answer to place the
    // baselines of expect-drawn, and ScreenshotBeforeNextFrame uses it to tell which frame a
    // screenshot shows; a new command that runs frames has to be added here.
    switch (command.kind) {
    case ScriptCommandKind::Click:
    case ScriptCommandKind::Key:
    case ScriptCommandKind::Slide:
    case ScriptCommandKind::Scroll:
        return true;
    case ScriptCommandKind::Frames:
        // A count of 0 is allowed and leaves the scene untouched, so it counts as running no
        // frame.
        return command.count > 0;
    case ScriptCommandKind::Wait:
        return command.seconds > waitTolerance;
    default:
        return false;
    }
}

} // namespace

// Looks ahead from `from` for whichever comes first, a screenshot or a command that runs a frame.
// For click, expect-text, screenshot the answer after the click is true; for click, key,
// screenshot it is false after the click and true after the key. A `from` past the last command
// gives false.
bool ScreenshotBeforeNextFrame(const Script& script, std::size_t from) {
    for (std::size_t i = from; i < script.commands.size(); ++i) {
        if (script.commands[i].kind == ScriptCommandKind::Screenshot) {
            return true;
        }
        if (RunsAFrame(script.commands[i])) {
            return false;
        }
    }
    return false;
}

bool ScriptRunner::Run(const Script& script) {
    // The baselines are read before the first command, so saves, frames and addresses from before
    // the script do not count towards its expectations.
    savesBefore = SaveWrites(scene.GetPlatform());
    // Zero stands for the start of the script; ExpectSaves words its report by it and then stores
    // its own line here.
    savesSinceLine = 0;
    addressesBefore = host.OpenedAddresses().size();
    framesBeforeCommand = scene.FrameCount();
    drawnBeforeCommand = FramesDrawn(scene);
    // Zero means that no command has run a frame yet, which ExpectDrawn reports as the script's
    // start.
    frameCommandLine = 0;
    for (std::size_t i = 0; i < script.commands.size(); ++i) {
        const ScriptCommand& command = script.commands[i];
        // Has to be set before the command runs, because Frame reads it while the command is under
        // way.
        shownAfter = ScreenshotBeforeNextFrame(script, i + 1);
        // Moved on just before a command that runs frames. Expectations and screenshots leave the
        // baselines alone, so several of them after one click can stand before an expect-drawn
        // that still measures the click's frame.
        if (RunsAFrame(command)) {
            framesBeforeCommand = scene.FrameCount();
            drawnBeforeCommand = FramesDrawn(scene);
            frameCommandLine = command.line;
        }
        // False means an error that makes the rest pointless; a failed expectation returns true
        // and lets the script go on.
        if (!RunCommand(command)) {
            stopped = true;
            break;
        }
        // The scene the rest would act on is gone; a restart's own script carries on.
        if (host.RestartRequested() && i + 1 < script.commands.size()) {
            // A restart asked for by the last command is no error: with five commands, one at
            // index 4 passes the test above and one at index 3 does not.
            Error(command, "the game restarts here; what follows belongs in a script of its own "
                           "(then restarts with)");
            stopped = true;
            break;
        }
    }
    // Success needs both: the script got to its end, and no expectation failed on the way.
    return !stopped && failedExpectations == 0;
}

// For expectations that do not hold: it counts the failure and returns nothing, so the caller goes
// on to return true and the script continues. Error is for commands that cannot be carried out.
void ScriptRunner::Fail(const ScriptCommand& command, const std::string& message) {
    ++failedExpectations;
    Report(command, Named(command) + ": " + message);
}

// Builds one whole line with its newline, such as "menu.txt:12: " and the message, and hands it to
// the report callback in a single call.
void ScriptRunner::Report(const ScriptCommand& command, const std::string& line) {
    report(scriptName + ":" + std::to_string(command.line) + ": " + line + "\n");
}

// The result is false on every call, so that a command can write `return Error(...)` and stop the
// script. It does not touch the count of failed expectations; Run records the stop in `stopped`.
bool ScriptRunner::Error(const ScriptCommand& command, const std::string& message) {
    Report(command, Named(command) + ": " + message + " (the script stops here)");
    return false;
}

// The object's own label comes first, even a disabled one; without one, the first enabled label on
// an active descendant is taken. Null when there is neither.
const Label* ShownLabel(SceneObject& object) {
    return OwnOrActiveDescendant<Label>(object);
}

// Same order of search as ShownLabel, so a name may point at a container and still find the button
// inside it.
Button* PressedButton(SceneObject& object) {
    return OwnOrActiveDescendant<Button>(object);
}

// Takes "Object" or "Object/text". The first form gives the first active object of that name; the
// second gives its direct child under which an active label shows exactly that text. `problem` is
// written only when the result is null, worded so that it can follow "but" in a report.
SceneObject* ResolveScriptName(const Engine::Scene& scene, const std::string& name,
                               std::string& problem) {
    // Only the first slash splits the name, so "List/A/B" looks in List for the text "A/B". An
    // object whose own name has a slash cannot be reached this way.
    std::size_t slash = name.find('/');
    std::string objectName = slash == std::string::npos ? name : name.substr(0, slash);
    SceneObject* object = FirstActiveNamed(scene, objectName);
    if (object == nullptr) {
        // The wider search of the scene runs only after the active one has failed, to tell a
        // hidden object from a misspelt name.
        problem = scene.Find(objectName) != nullptr
                      ? "no object named " + Quote(objectName) + " is active"
                      : "there is no object named " + Quote(objectName);
        return nullptr;
    }
    if (slash == std::string::npos) {
        return object;
    }
    const std::string text = name.substr(slash + 1);
    std::vector<std::string> seen;
    // Only direct children are candidates, but the labels of a candidate's whole active subtree
    // are compared. The result is the child, such as a list's entry, and not the label deep inside
    // it; with equal texts the first child wins.
    for (std::size_t i = 0; i < object->ChildCount(); ++i) {
        SceneObject& child = object->Child(i);
        if (!child.ActiveInHierarchy()) {
            continue;
        }
        std::vector<std::string> texts = ShownTexts(child);
        for (const std::string& shown : texts) {
            if (shown == text) {
                return &child;
            }
        }
        // Only the first text of each child goes into the report, enough to recognise an entry
        // without listing all of its labels.
        if (!texts.empty()) {
            seen.push_back(texts.front());
        }
    }
    problem = "no active child of " + Quote(objectName) + " shows " + Quote(text);
    if (seen.empty()) {
        problem += "; none shows any text";
    } else {
        problem += "; they show";
        // Keeps the report short for long lists: 12 texts are shown in full, while 13 show the
        // first 12 and an ellipsis.
        constexpr std::size_t listed = 12;
        for (std::size_t i = 0; i < seen.size() && i < listed; ++i) {
            problem += (i == 0 ? " " : ", ") + Quote(seen[i]);
        }
        if (seen.size() > listed) {
            problem += ", …";
        }
    }
    return nullptr;
}

// True lets the script go on, also after a failed expectation; false, which comes from Error, ends
// it.
bool ScriptRunner::RunCommand(const ScriptCommand& command) {
    switch (command.kind) {
    case ScriptCommandKind::Click:
        return Click(command);
    case ScriptCommandKind::Key:
        return Key(command);
    case ScriptCommandKind::Wait:
        return Wait(command);
    case ScriptCommandKind::Frames:
        // Only the last frame is marked as one that a screenshot may show: a count of 3 passes
        // false, false, true. A count of 0 runs none.
        for (long i = 0; i < command.count; ++i) {
            Frame(i + 1 == command.count);
        }
        return true;
    case ScriptCommandKind::ExpectScreen:
        return ExpectScreen(command);
    case ScriptCommandKind::ExpectText:
        return ExpectText(command);
    case ScriptCommandKind::ExpectActive:
        return ExpectActive(command);
    case ScriptCommandKind::ExpectInteractable:
        return ExpectInteractable(command);
    case ScriptCommandKind::ExpectFocus:
        return ExpectFocus(command);
    case ScriptCommandKind::ExpectReelAtRest:
        return ExpectReelAtRest(command);
    case ScriptCommandKind::ExpectControlsInside:
        return ExpectControlsInside(command);
    case ScriptCommandKind::Screenshot:
        return Screenshot(command);
    case ScriptCommandKind::Slide:
        return Slide(command);
    case ScriptCommandKind::Scroll:
        return Scroll(command);
    case ScriptCommandKind::ExpectSaves:
        return ExpectSaves(command);
    case ScriptCommandKind::ExpectDrawn:
        return ExpectDrawn(command);
    case ScriptCommandKind::ExpectQuit:
        return ExpectQuit(command);
    case ScriptCommandKind::Clock:
        // Replaces the platform's clock at once and runs no frame, so the baselines of
        // expect-drawn stay where they were.
        scene.GetPlatform().clock = std::make_shared<Engine::FixedClock>(command.text);
        return true;
    case ScriptCommandKind::ExpectOpened:
        return ExpectOpened(command);
    case ScriptCommandKind::ExpectUncovered:
        return ExpectUncovered(command);
    }
    // The switch has no default, so compilers that check enum switches can point out a kind
    // without a case; a value that matches none ends the script here.
    return Error(command, "unknown command");
}

// Sends the click through the event system at the button's centre instead of calling its handler,
// so a button that a player could not reach is an error here too. The checks run from the most
// basic to the most specific, so that the report names the first thing in the way.
bool ScriptRunner::Click(const ScriptCommand& command) {
    std::string problem;
    SceneObject* object = ResolveScriptName(scene, command.name, problem);
    if (object == nullptr) {
        return Error(command, problem);
    }
    // A button, else a toggle: both take a click.
    Engine::UI::Control* button = PressedButton(*object);
    if (button == nullptr) {
        button = OwnOrActiveDescendant<Engine::UI::Toggle>(*object);
    }
    if (button == nullptr) {
        return Error(command, ObjectPath(*object) + " has no button or toggle");
    }
    // Needed because the search returns the object's own button even when it is disabled.
    if (!button->IsActiveAndEnabled()) {
        return Error(command, "the button of " + ObjectPath(button->Object()) + " is disabled");
    }
    if (!button->Interactable()) {
        return Error(command,
                     "the button of " + ObjectPath(button->Object()) + " is not interactable");
    }
    // The rectangle comes from layout, so a button that appeared since the last frame has none
    // yet; the script has to run a frame before it clicks it.
    const Engine::UI::Placement* placement = Engine::UI::Placement::Of(button->Object());
    if (placement == nullptr || !placement->LaidOut()) {
        return Error(command, ObjectPath(button->Object()) +
                                  " has no rectangle on screen (not laid out by the last frame)");
    }
    const Engine::Draw::Rect& area = placement->PixelArea();
    // Written as a negated test so that a width or height that is not a number fails it as well.
    if (!(area.width > 0 && area.height > 0)) {
        return Error(command, ObjectPath(button->Object()) + " has an empty rectangle");
    }
    // For a button at x = 100 that is 50 wide, the press lands at x = 125.
    const Engine::Vector2 centre{area.x + area.width / 2, area.y + area.height / 2};
    auto& system = scene.System<Engine::UI::InterfaceSystem>();
    const PressTarget target = PressTargetAt(system, centre);
    if (target.hit == nullptr) {
        return Error(command, "nothing drawn at the button's centre " + Pixel(centre) +
                                  " catches the pointer: it is clipped or off screen");
    }
    // Something else would take the press. The receiver is named when there is one; otherwise the
    // graphic that was hit, which blocks the button without taking presses itself.
    if (target.receiver != button) {
        const SceneObject& over =
            target.receiver != nullptr ? target.receiver->Object() : target.hit->Object();
        return Error(command, "a click at the button's centre " + Pixel(centre) + " would reach " +
                                  ObjectPath(over) + ", which covers it");
    }
    // A weak reference, because the click's handler runs inside the frame below and may destroy
    // the button; a plain pointer could dangle by the time of the check after it.
    Engine::WeakRef<Engine::Component> pressed(button);
    auto& events = system.Events();
    // The pointer is moved there first, then pressed and released at the same point, as a real
    // click would arrive.
    events.Move(centre);
    events.Press(centre);
    events.Release(centre);
    // Then away, so that screenshots do not show the button as hovered.
    events.Move({-1, -1});
    // The input stage of the next frame handles the click; a handler that destroys the button's
    // object has handled it too.
    Frame(true);
    // A reference gone empty counts as a click handled. If the button still exists, the event
    // system must have it selected, or the click went astray.
    if (pressed && events.Selected() != pressed.Get()) {
        return Error(command, "the click did not reach the button");
    }
    return true;
}

// Moves the view directly and sends no pointer events, so unlike Click it does not ask whether
// something covers the view. A value of 0 shows the top, 0.25 sets the position to 0.75, and 1
// shows the bottom.
bool ScriptRunner::Scroll(const ScriptCommand& command) {
    std::string problem;
    SceneObject* object = ResolveScriptName(scene, command.name, problem);
    if (object == nullptr) {
        return Error(command, problem);
    }
    Engine::UI::ScrollView* view = OwnOrActiveDescendant<Engine::UI::ScrollView>(*object);
    if (view == nullptr || !view->IsActiveAndEnabled()) {
        return Error(command, ObjectPath(*object) + " has no active scroll view");
    }
    // The view's vertical position runs from its bottom (0) to its top (1).
    view->SetVerticalNormalizedPosition(1 - static_cast<float>(command.value));
    // Runs one frame, so that the commands after this one act on a scene that has taken in the new
    // position.
    Frame(true);
    return true;
}

// Sets a slider by pressing the point of its track that stands for the value, so the slider works
// the value out itself, as it would for a player.
bool ScriptRunner::Slide(const ScriptCommand& command) {
    std::string problem;
    SceneObject* object = ResolveScriptName(scene, command.name, problem);
    if (object == nullptr) {
        return Error(command, problem);
    }
    Slider* slider = OwnOrActiveDescendant<Slider>(*object);
    if (slider == nullptr) {
        return Error(command, ObjectPath(*object) + " has no slider");
    }
    const std::string path = ObjectPath(slider->Object());
    // The search can return a disabled slider, so both states are tested; when both are wrong, the
    // report says "not interactable".
    if (!slider->IsActiveAndEnabled() || !slider->Interactable()) {
        return Error(command, "the slider of " + path + " is " +
                                  (slider->Interactable() ? "disabled" : "not interactable"));
    }
    // A slider's minimum may be greater than its maximum, so the bounds are sorted before the
    // range test. The sum further down uses the unsorted ones.
    const double low = std::min(slider->minValue, slider->maxValue);
    const double high = std::max(slider->minValue, slider->maxValue);
    if (command.value < low || command.value > high) {
        return Error(command, Shown(command.value) + " is outside the slider's range, " +
                                  Shown(low) + " to " + Shown(high));
    }
    const Engine::UI::Placement* placement = Engine::UI::Placement::Of(slider->Object());
    // A width of zero would put every value at the same point, so it is refused along with a
    // missing layout.
    if (placement == nullptr || !placement->LaidOut() || !(placement->PixelArea().width > 0)) {
        return Error(command,
                     path + " has no rectangle on screen (not laid out by the last frame)");
    }
    // The point of the track, from its left edge (the minimum) to its right edge (the maximum).
    const Engine::Draw::Rect& area = placement->PixelArea();
    // Keeps its sign, which makes reversed sliders come out right: from 10 to 0 with the value 4,
    // the span is -10 and the share along the track is (4 - 10) / -10 = 0.6.
    const double span = static_cast<double>(slider->maxValue) - slider->minValue;
    // Equal minimum and maximum would divide by zero; the press then goes to the left edge.
    const double along = span == 0 ? 0 : (command.value - slider->minValue) / span;
    // A track at x = 200 that is 300 wide, pressed at a share of 0.6, gives x = 380, at half its
    // height.
    const Engine::Vector2 point{area.x + static_cast<float>(along) * area.width,
                                area.y + area.height / 2};
    auto& system = scene.System<Engine::UI::InterfaceSystem>();
    const PressTarget target = PressTargetAt(system, point);
    // Covers both cases at once: another receiver in the way, and no receiver at all.
    if (target.receiver != slider) {
        // Names the receiver if there is one, else the graphic hit, else nothing.
        const SceneObject* over = target.receiver != nullptr ? &target.receiver->Object()
                                  : target.hit != nullptr    ? &target.hit->Object()
                                                             : nullptr;
        return Error(command, "a press at " + Pixel(point) + " would reach " +
                                  (over != nullptr ? ObjectPath(*over) + ", which covers the slider"
                                                   : "nothing: the slider is clipped or off "
                                                     "screen"));
    }
    // Held weakly for the same reason as in Click: what the new value sets off may destroy the
    // slider during the frame.
    Engine::WeakRef<Engine::Component> pressed(slider);
    auto& events = system.Events();
    events.Move(point);
    events.Press(point);
    events.Release(point);
    events.Move({-1, -1});
    Frame(true);
    if (pressed && events.Selected() != pressed.Get()) {
        return Error(command, "the press did not reach the slider");
    }
    return true;
}

// The host decides whether the key can be pressed and gives the reason when it cannot; in that
// case no frame runs.
bool ScriptRunner::Key(const ScriptCommand& command) {
    std::string problem;
    if (!host.PressKey(command.key, problem)) {
        return Error(command, problem);
    }
    Frame(true);
    return true;
}

// Every frame of a script goes through here. The host must be told before the scene's frame runs
// whether it is to be drawn: only when it is the command's last and a screenshot follows before
// any other frame.
void ScriptRunner::Frame(bool last) {
    host.DrawNextFrame(last && shownAfter);
    scene.Frame();
}

bool ScriptRunner::Wait(const ScriptCommand& command) {
    const Engine::Clock& clock = scene.Time();
    // Measured in game time, so a time scale of 0.5 takes twice as many frames at a given step as
    // a scale of 1.
    const double target = clock.GameTime() + command.seconds;
    // A stopped clock (time scale 0) would never get there.
    const long limit = 600 + 100 * static_cast<long>(std::ceil(command.seconds * 60));
    for (long frame = 0; clock.GameTime() + waitTolerance < target; ++frame) {
        // Reached after exactly `limit` frames have run, since the count starts at 0 and grows
        // after each one.
        if (frame == limit) {
            return Error(command, "game time did not reach " + Shown(command.seconds) +
                                      " s more in " + std::to_string(limit) +
                                      " frames (time scale " + Shown(clock.TimeScale()) + ")");
        }
        // A fixed step at the current time scale is the step the frame will take, as the clock
        // takes it; with real time any frame may be the last.
        const float step = clock.UnscaledDeltaTime() * clock.TimeScale();
        // The prediction needs a fixed step and at least one frame already run.
        const bool predictable = clock.IsFixedStep() && scene.FrameCount() > 0;
        // Marks the frame as last when it would reach the target. With a step of 0.25 s and 0.5 s
        // to go, the first frame still falls short and passes false, and the second arrives and
        // passes true. Where the step cannot be foreseen, each frame is marked, so that the true
        // last one is among them.
        Frame(!predictable || !(clock.GameTime() + step + waitTolerance < target));
    }
    return true;
}

bool ScriptRunner::ExpectScreen(const ScriptCommand& command) {
    UIManager* switcher = host.MainSwitcher();
    // Without a switcher there is no screen to compare, so this is an error and not a failed
    // expectation.
    if (switcher == nullptr) {
        return Error(command, "the scene has no main screen switcher");
    }
    // Compares the screen's number; the report is built here and not by Fail, because this command
    // is worded by its number and not by a name.
    if (switcher->selectedMenu != command.count) {
        ++failedExpectations;
        Report(command, "expect-screen: expected screen " + std::to_string(command.count) +
                            ", saw screen " + std::to_string(switcher->selectedMenu));
    }
    return true;
}

bool ScriptRunner::ExpectText(const ScriptCommand& command) {
    std::string problem;
    SceneObject* object = ResolveScriptName(scene, command.name, problem);
    if (object == nullptr) {
        // An object that is hidden or absent counts as a failed expectation, so the script goes
        // on; an object without a label is an error, as the command can then make no sense.
        Fail(command, "expected the text " + Quote(command.text) + ", but " + problem);
        return true;
    }
    const Label* label = ShownLabel(*object);
    if (label == nullptr) {
        return Error(command, ObjectPath(*object) + " has no label");
    }
    // The whole text must match exactly, including case and spaces.
    if (label->Text() != command.text) {
        Fail(command, "expected " + Quote(command.text) + ", saw " + Quote(label->Text()));
    }
    return true;
}

// Active means that the name resolves. For "List/text" that takes an active List and an active
// child showing the text, so a text that is not shown counts as inactive.
bool ScriptRunner::ExpectActive(const ScriptCommand& command) {
    std::string problem;
    const bool active = ResolveScriptName(scene, command.name, problem) != nullptr;
    if (!active) {
        const std::size_t slash = command.name.find('/');
        // Without a slash the position is npos, and substr then takes the whole name.
        const std::string objectName = command.name.substr(0, slash);
        // An object missing from the scene is an error even when the script expects it to be
        // inactive; otherwise a misspelt name would pass.
        if (scene.Find(objectName) == nullptr) {
            return Error(command, "there is no object named " + Quote(objectName));
        }
    }
    if (active != command.flag) {
        Fail(command, "expected " + ActiveWord(command.flag) + ", saw " + ActiveWord(active) +
                          (active ? "" : " (" + problem + ")"));
    }
    return true;
}

// An object that cannot be found fails in both directions: a hidden button does not satisfy an
// expectation of "not interactable".
bool ScriptRunner::ExpectInteractable(const ScriptCommand& command) {
    std::string problem;
    SceneObject* object = ResolveScriptName(scene, command.name, problem);
    if (object == nullptr) {
        Fail(command, std::string("expected ") +
                          (command.flag ? "interactable" : "not interactable") + ", but " +
                          problem);
        return true;
    }
    const Control* control = OwnOrActiveDescendant<Control>(*object);
    if (control == nullptr) {
        return Error(command, ObjectPath(*object) + " has no button or other control");
    }
    if (control->Interactable() != command.flag) {
        Fail(command,
             std::string("expected ") + (command.flag ? "interactable, saw not interactable"
                                                      : "not interactable, saw interactable"));
    }
    return true;
}

// Checks the whole active scene and not one named object. Each control that lies outside is
// reported and counted by itself, so one command can add several failures.
bool ScriptRunner::ExpectControlsInside(const ScriptCommand& command) {
    const Engine::DisplayDevice& display = *scene.GetPlatform().display;
    const float width = static_cast<float>(display.Width());
    const float height = static_cast<float>(display.Height());
    // Half a pixel of rounding either way.
    constexpr float slack = 0.5f;
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        VisitActive(scene.Root(i), [&](SceneObject& node) {
            const Control* control = nullptr;
            for (const auto& component : node.Components()) {
                if (auto* found = dynamic_cast<const Control*>(component.get());
                    found != nullptr && found->IsActiveAndEnabled() && found->Interactable()) {
                    // If an object has several such controls the last one stays, which makes no
                    // difference: only whether there is one matters, as the rectangle belongs to
                    // the object.
                    control = found;
                }
            }
            const Engine::UI::Placement* placement = Engine::UI::Placement::Of(node);
            if (control == nullptr || placement == nullptr || !placement->LaidOut()) {
                // False here only leaves this object out; its children are still visited.
                return false;
            }
            // A control in a clipped area (a list that scrolls) is reached through that area:
            // the area must be on screen, the control may be scrolled away.
            const Engine::UI::Placement* shown = placement;
            for (const SceneObject* up = node.Parent(); up != nullptr; up = up->Parent()) {
                const Engine::UI::Placement* area = Engine::UI::Placement::Of(*up);
                // The nearest clipping ancestor is used and the climb ends there; one that has not
                // been laid out is passed over.
                if (area != nullptr && area->clipChildren && area->LaidOut()) {
                    shown = area;
                    break;
                }
            }
            const Engine::Draw::Rect& rect = shown->PixelArea();
            // With the slack, a right edge at 1280.4 passes on a screen 1280 wide and one at
            // 1280.6 fails.
            if (rect.x < -slack || rect.y < -slack || rect.x + rect.width > width + slack ||
                rect.y + rect.height > height + slack) {
                // Names the control, but the corners are those of the clipping area when there is
                // one.
                Fail(command, ObjectPath(node) + " lies from " + Pixel({rect.x, rect.y}) + " to " +
                                  Pixel({rect.x + rect.width, rect.y + rect.height}) +
                                  ", outside the screen of " + std::to_string(display.Width()) +
                                  "x" + std::to_string(display.Height()));
            }
            return false;
        });
    }
    return true;
}

bool ScriptRunner::ExpectFocus(const ScriptCommand& command) {
    const Control* focused = scene.System<Engine::UI::InterfaceSystem>().Events().Focus().Focused();
    // Worked out before the name is looked up, because both failure reports tell where the ring is
    // now.
    const std::string seen = focused != nullptr ? ObjectPath(focused->Object()) : "no control";
    std::string problem;
    SceneObject* object = ResolveScriptName(scene, command.name, problem);
    if (object == nullptr) {
        Fail(command, "expected the focus ring there, but " + problem + "; it is on " + seen);
        return true;
    }
    const Control* control = OwnOrActiveDescendant<Control>(*object);
    if (control == nullptr) {
        return Error(command, ObjectPath(*object) + " has no button or other control");
    }
    // The same control must hold the focus, not one of the same name; with nothing focused this
    // differs too, as `control` is not null here.
    if (control != focused) {
        Fail(command,
             "expected the focus ring on " + ObjectPath(control->Object()) + ", saw it on " + seen);
    }
    return true;
}

namespace {

// The object's layer: its ancestor (or itself) placed directly on a canvas, such as a screen, a
// dialog or a banner.
const SceneObject& LayerOf(const SceneObject& object) {
    // For Canvas/Shop/Header/Title the climb stops at Shop, whose parent holds the canvas. Without
    // a canvas above, it ends at the root.
    const SceneObject* layer = &object;
    while (layer->Parent() != nullptr &&
           layer->Parent()->GetComponent<Engine::UI::Canvas>() == nullptr) {
        layer = layer->Parent();
    }
    return *layer;
}

} // namespace

bool ScriptRunner::ExpectUncovered(const ScriptCommand& command) {
    std::string problem;
    SceneObject* object = ResolveScriptName(scene, command.name, problem);
    if (object == nullptr) {
        Fail(command, "expected it uncovered, but " + problem);
        return true;
    }
    const Engine::UI::Placement* placement = Engine::UI::Placement::Of(*object);
    if (placement == nullptr || !placement->LaidOut()) {
        return Error(command, ObjectPath(*object) +
                                  " has no rectangle on screen (not laid out by the last frame)");
    }
    // A grid of points over the rectangle: what a press there meets first must be of the object's
    // own layer (its screen's header under its title is), not a dialog, a banner or another
    // canvas.
    const Engine::Draw::Rect& area = placement->PixelArea();
    auto& system = scene.System<Engine::UI::InterfaceSystem>();
    // Each point sits in the middle of its cell, 24 in all. On a rectangle 160 wide and 30 high
    // they lie 10, 30 and so on to 150 from the left, and 5, 15 and 25 down the other side, so
    // none falls on an edge.
    constexpr int columns = 8;
    constexpr int rows = 3;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const Engine::Vector2 point{area.x + area.width * (column + 0.5f) / columns,
                                        area.y + area.height * (row + 0.5f) / rows};
            const Engine::UI::Graphic* hit = system.GraphicAt(point);
            // Layers are compared by address, so two dialogs with equal names still differ. A
            // point where no graphic is hit counts as uncovered.
            if (hit != nullptr && &LayerOf(hit->Object()) != &LayerOf(*object)) {
                Fail(command, "expected nothing over it, but " + ObjectPath(hit->Object()) +
                                  " covers it at " + Pixel(point));
                // The first covered point settles it, which keeps the command to one failure.
                return true;
            }
        }
    }
    return true;
}

// Checks in turn that the reel has stopped at its end position, that the winning card lies under
// the selector, and that the card shows the skin won. The order matters, since the later checks
// mean nothing while the reel is still moving; the first failure ends the command.
bool ScriptRunner::ExpectReelAtRest(const ScriptCommand& command) {
    const GameLogic* opening = GameLogic::instance.Get();
    // No game logic and a reel without a winning card give the same failure.
    const SceneObject* card = opening != nullptr ? opening->WinningCard() : nullptr;
    if (card == nullptr) {
        Fail(command, "expected the reel at rest on its winner, but no opening has filled it");
        return true;
    }
    const Engine::Vector3 at = opening->skinsLayout->WorldPosition();
    const Engine::Vector3 end = opening->SkinsHolderEndPosition();
    // Compares squared lengths, which saves a root: the limit corresponds to a distance of about
    // 0.00001 units.
    if ((at - end).SquaredLength() >= 9.99999944e-11f) {
        Fail(command, "expected the reel at its end position x = " + std::to_string(end.x) +
                          ", saw it at x = " + std::to_string(at.x));
        return true;
    }
    const Engine::Draw::Rect bounds =
        card->GetComponent<Engine::Draw::WorldSprite>()->WorldBounds();
    // The card's bounds must contain x = 0: from -0.4 to 0.6 passes, from 0.1 to 1.1 does not.
    if (!card->ActiveInHierarchy() || bounds.x > 0 || bounds.XMax() < 0) {
        Fail(command, "expected the winning card under the selector at x = 0, saw it from x = " +
                          std::to_string(bounds.x) + " to " + std::to_string(bounds.XMax()));
        return true;
    }
    // Looks the winner up in the case data by the opening's own indices, independently of the
    // card, so that a card filled with the wrong skin shows up.
    const CaseObject& opened = *CaseManager::instance->casesData[opening->currentCaseIndex];
    const Skin& won = *opened.skins[opening->EndingSkinIndex()];
    // Compares the sprites; the skin's name serves only for the report.
    if (card->GetComponent<ThisSkinGame>()->skinIcon->sprite != won.iconSprite) {
        Fail(command,
             "expected the winning card to show " + Quote(won.skinName) + ", the skin won");
    }
    return true;
}

// Runs no frame itself. It relies on Run having looked ahead, so that the last frame before it was
// requested as drawn.
bool ScriptRunner::Screenshot(const ScriptCommand& command) {
    std::string problem;
    if (!host.SaveScreenshot(command.name, problem)) {
        return Error(command, problem);
    }
    return true;
}

bool ScriptRunner::ExpectQuit(const ScriptCommand& command) {
    // Works in both directions, so a script can also check that the game has not asked to quit.
    const bool asked = host.QuitRequested();
    if (asked != command.flag) {
        Fail(command, asked ? "expected the game not to have asked to quit, but it has"
                            : "expected the game to have asked to quit, but it has not");
    }
    return true;
}

bool ScriptRunner::ExpectOpened(const ScriptCommand& command) {
    const std::vector<std::string> opened = host.OpenedAddresses();
    std::string since;
    // Gathers every address opened since the baseline, so that the report shows extra ones as well
    // as a wrong one.
    for (std::size_t i = addressesBefore; i < opened.size(); ++i) {
        since += (since.empty() ? "" : ", ") + Quote(opened[i]);
    }
    // Exactly one new address is accepted: from a baseline of 2, the list must now hold 3 and end
    // with the expected one. The size is tested first, which also keeps back() off an empty list.
    const bool once = opened.size() == addressesBefore + 1 && opened.back() == command.name;
    // Moved on whether or not the expectation held, so that one surplus address does not fail the
    // next expect-opened too.
    addressesBefore = opened.size();
    if (!once) {
        Fail(command, "expected the game to open this address and no other, but it opened " +
                          (since.empty() ? std::string("nothing") : since));
    }
    return true;
}

// Compares frames run with frames drawn since the last command that runs frames began, or since
// the script's start if there was none.
bool ScriptRunner::ExpectDrawn(const ScriptCommand& command) {
    const std::uint64_t frames = scene.FrameCount() - framesBeforeCommand;
    const std::uint64_t drawn = FramesDrawn(scene) - drawnBeforeCommand;
    // The count may be the marker everyFrame, which stands for however many frames ran, so it must
    // be tested before the cast.
    const std::uint64_t expected =
        command.count == everyFrame ? frames : static_cast<std::uint64_t>(command.count);
    if (drawn != expected) {
        ++failedExpectations;
        Report(command, "expect-drawn: expected " + std::to_string(expected) + " of the " +
                            std::to_string(frames) + (frames == 1 ? " frame" : " frames") + " of " +
                            (frameCommandLine == 0 ? std::string("the script's start")
                                                   : "line " + std::to_string(frameCommandLine)) +
                            " to draw, saw " + std::to_string(drawn));
    }
    return true;
}

bool ScriptRunner::ExpectSaves(const ScriptCommand& command) {
    const std::uint64_t now = SaveWrites(scene.GetPlatform());
    // Counts from the previous expect-saves, or from the start of the script for the first one.
    const std::uint64_t written = now - savesBefore;
    if (written != static_cast<std::uint64_t>(command.count)) {
        ++failedExpectations;
        Report(command, "expect-saves: expected " + std::to_string(command.count) +
                            (command.count == 1 ? " save" : " saves") + " since " +
                            (savesSinceLine == 0 ? std::string("the script started")
                                                 : "line " + std::to_string(savesSinceLine)) +
                            ", saw " + std::to_string(written));
    }
    // Updated after a failure too, so each expect-saves answers only for the commands since the
    // one before it.
    savesBefore = now;
    savesSinceLine = command.line;
    return true;
}
