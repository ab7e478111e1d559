/*
 * Runs short text scripts against a two-screen interface held in memory and checks what the script
 * runner clicked, counted and reported. The fixture builds the scene; Run parses a text and hands
 * it to a new ScriptRunner with that scene, a fake host and a callback that appends to one report
 * stream. Button handlers count clicks and switch screens, and the tests compare those counts, the
 * report and the host's records. Scene, host and report outlive a single Run, so a later script in
 * the same test starts from the state the earlier one left.
 */
#include "app/ScriptRunner.h"

#include "engine/files/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/widgets/UIManager.h"
#include "tests/engine/ui/BoxGlyphs.h"
#include "tests/engine/ui/InterfaceScene.h"
#include "tests/game/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Engine::SceneObject;
using Engine::UI::Button;
using Engine::UI::Image;
using Engine::UI::Label;

// Answers the runner's questions from public fields that a test sets, and records what the runner
// asks for in `keys`, `screenshots` and `frames`, so both directions can be checked without a
// running game.
class FakeHost : public ScriptHost {
public:
    UIManager* MainSwitcher() override { return switcher; }
    // Accepts whatever key it is given and passes nothing on to the scene, so the frame that
    // follows a key in these tests is the runner's own doing. `error` stays untouched because no
    // key is refused.
    bool PressKey(Engine::Key key, std::string&) override {
        keys.push_back(key);
        return true;
    }
    // No image is written. The one name "unwritable.png" plays the failing disk, and its message
    // must come back in the report; other names are recorded and succeed.
    bool SaveScreenshot(const std::filesystem::path& file, std::string& error) override {
        if (file == "unwritable.png") {
            error = "cannot write unwritable.png";
            return false;
        }
        screenshots.push_back(file);
        return true;
    }
    bool QuitRequested() const override { return quitRequested; }
    bool RestartRequested() const override { return restartRequested; }
    // Hands over the whole list by value, old entries included, so telling the new addresses from
    // the earlier ones is left to the runner.
    std::vector<std::string> OpenedAddresses() const override { return opened; }
    // One character a frame: 'x' drawn, '.' not.
    void DrawNextFrame(bool drawn) override { frames += drawn ? 'x' : '.'; }

    UIManager* switcher = nullptr;
    bool quitRequested = false;
    bool restartRequested = false;
    std::vector<std::string> opened;
    // Grows over all scripts of a test; the test that compares it clears it before each case.
    std::string frames;
    std::vector<Engine::Key> keys;
    std::vector<std::filesystem::path> screenshots;
};

// Two screens on an 800x600 canvas. The main screen (0) has a title, a button to the store, a
// button that is not interactable, one covered by an image, a button named like an object of
// the hidden store screen, and a list of three entries (the third inactive), each a button
// with a caption. The store (1) has a button back to the main screen. Every button counts its
// clicks.
class ScriptRunnerTest : public testing::Test {
protected:
    void SetUp() override {
        // With steps of 1/60 second the frame counts below are exact: half a second of game time
        // is 30 frames.
        scene.UseFixedStep(1.0f / 60.0f, 1);
        font = std::make_shared<Engine::Draw::Font>(std::make_shared<EngineTest::BoxGlyphs>());
        switcher = &scene.CreateObject("mainUIManager").AddComponent<UIManager>();
        host.switcher = switcher;

        SceneObject& main = interface.Element("Main", nullptr, 0, 0, 800, 600);
        SceneObject& store = interface.Element("Store", nullptr, 0, 0, 800, 600);
        // The order of this list gives the screens their numbers: Main is added first and becomes
        // 0, Store 1. ChangeUI and expect-screen both use these numbers.
        for (SceneObject* screen : {&main, &store}) {
            UI entry;
            entry.uiGameObject = *screen;
            switcher->uiObjects.Add(entry);
        }
        // Hidden before the scene starts, so every test begins on screen 0 with the store's
        // objects present but inactive.
        store.SetActive(false);

        Text("Title", main, 20, 540, "Main menu");
        // AddButton has already attached the counting handler, so one click both counts under
        // "Store" and switches the screen.
        AddButton("ChangeUI(1)", main, 20, 440, "Store").onClick.Add([this] {
            switcher->ChangeUI(1, false);
        });
        AddButton("Locked", main, 20, 380, "Locked").SetInteractable(false);
        AddButton("Covered", main, 20, 320, "Covered");
        // Spans 10 to 210 across and 310 to 370 up, which takes in the whole of "Covered" (20 to
        // 180, 320 to 360). A click aimed anywhere on that button meets this image instead.
        interface.Element("Cover", &main, 10, 310, 200, 60).AddComponent<Image>();
        // Shares its object name with the store's button but not its caption, so the click counts
        // tell which of the two was pressed.
        AddButton("Back", main, 300, 500, "Back (main)");

        SceneObject& list = interface.Element("List", &main, 400, 100, 300, 300);
        for (const char* name : {"Alpha", "Beta", "Gamma"}) {
            AddButton("Entry", list, 0, 0, name);
        }
        // Entries are created at the same place; moving Beta up by 100 takes it clear of Alpha,
        // which is 40 high. Gamma stays on top of Alpha's place, but is switched off on the next
        // line.
        list.Child(1).SetLocalPosition({0, 100, 0});
        list.Child(2).SetActive(false);

        AddButton("Back", store, 20, 440, "Back").onClick.Add([this] {
            switcher->ChangeUI(0, false);
        });
        Text("Price", store, 20, 540, "UC100");

        // One frame runs before any script. Tests that move or add objects later run a frame of
        // their own before they go on.
        scene.Start();
        scene.Frame();
    }

    Label& Text(const std::string& name, SceneObject& parent, float x, float y,
                const std::string& text) {
        auto& label = interface.Element(name, &parent, x, y, 160, 40).AddComponent<Label>();
        label.SetFont(font);
        label.SetText(text);
        // Captions lie over their buttons; if they caught the pointer, a click would reach the
        // label and not the button beneath it.
        label.catchesPointer = false;
        return label;
    }

    // A button with its caption as a child label; its clicks are counted under the caption.
    Button& AddButton(const std::string& name, SceneObject& parent, float x, float y,
                      const std::string& caption) {
        // The caption is a child that ignores the pointer, which leaves the button's own image to
        // catch it. The handler keeps its own copy of `caption`, since it runs long after this
        // call has returned. Callers use the returned button to add handlers, which run besides
        // the counting one.
        SceneObject& object = interface.Element(name, &parent, x, y, 160, 40);
        object.AddComponent<Image>();
        auto& button = object.AddComponent<Button>();
        button.onClick.Add([this, caption] { ++clicks[caption]; });
        Text("Caption", object, 0, 0, caption);
        return button;
    }

    // Runs the script; true when it passed.
    bool Run(const std::string& text) {
        ParsedScript parsed = ParseScript(text);
        // EXPECT and a plain return are used because ASSERT cannot stand in a function that
        // returns a value. The error is read only when the check fails, which is when there is
        // one.
        EXPECT_TRUE(parsed.script) << parsed.error->line << ": " << parsed.error->message;
        if (!parsed.script) {
            return false;
        }
        // A new runner for each call, so counts kept "since the start of the script" begin again.
        // It stays in a member so that tests can ask it for Stopped() and FailedExpectations()
        // afterwards. Report lines bring their own line end; nothing is added here, and the exact
        // comparisons below include it.
        runner =
            std::make_unique<ScriptRunner>(interface.scene, host, "test.script",
                                           [this](const std::string& line) { report << line; });
        return runner->Run(*parsed.script);
    }

    // Must stay above `scene`, which is a reference into it: members are initialised in the order
    // they are declared. `runner` comes last and is therefore destroyed first, while the scene,
    // host and report it was given still exist.
    EngineTest::InterfaceScene interface { 800, 600 };
    Engine::Scene& scene = interface.scene;
    std::shared_ptr<Engine::Draw::Font> font;
    UIManager* switcher = nullptr;
    FakeHost host;
    // Keyed by caption, not object name. Reading a missing caption with [] adds it with 0, which
    // matters to a test that compares the whole map.
    std::map<std::string, int> clicks;
    std::ostringstream report;
    std::unique_ptr<ScriptRunner> runner;
};

// The three list entries are all named "Entry", so List/Beta has to find its object by container
// and caption. A passing script leaves the report empty.
TEST_F(ScriptRunnerTest, ClicksGoThroughTheEventSystemAndEveryExpectationCanHold) {
    EXPECT_TRUE(Run("expect-screen 0\n"
                    "expect-text Title Main menu\n"
                    "expect-text ChangeUI(1) Store\n" // a button's caption is its child's label
                    "expect-active Store false\n"
                    "expect-active List/Beta true\n"
                    "expect-active List/Gamma false\n" // the entry is there, but inactive
                    "expect-interactable Locked false\n"
                    "expect-interactable ChangeUI(1) true\n"
                    "click List/Beta\n"
                    "click ChangeUI(1)\n"
                    "expect-screen 1\n"
                    "expect-active Main false\n"
                    "expect-text Price UC100\n"
                    "screenshot store.png\n"
                    "click Back\n" // the first active object named Back is now the store's
                    "expect-screen 0\n"
                    "key Escape\n"))
        << report.str();
    EXPECT_EQ(report.str(), "");
    // Comparing the whole map also proves that no other button was pressed: a click on the main
    // screen's hidden "Back" would show up here as "Back (main)".
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"Beta", 1}, {"Store", 1}, {"Back", 1}}));
    EXPECT_EQ(host.screenshots, std::vector<std::filesystem::path>{"store.png"});
    EXPECT_EQ(host.keys, std::vector<Engine::Key>{Engine::Key::Escape});
}

TEST_F(ScriptRunnerTest, EachClickAndKeyRunsTheFrameThatHandlesIt) {
    const auto before = scene.FrameCount();
    EXPECT_TRUE(Run("click List/Alpha\nclick List/Alpha\nkey Escape\n")) << report.str();
    // Two clicks and one key make three frames, one for each command.
    EXPECT_EQ(scene.FrameCount(), before + 3);
    EXPECT_EQ(clicks["Alpha"], 2);
}

TEST_F(ScriptRunnerTest, FailedExpectationsNameTheLineWhatWasExpectedAndWhatWasSeen) {
    EXPECT_FALSE(Run("expect-screen 1\n"
                     "expect-text Title Store\n"
                     "expect-active Store true\n"
                     "expect-active Title false\n"
                     "expect-interactable Locked true\n"
                     "expect-text Price UC100\n"
                     "expect-active List/Gamma true\n"
                     "click ChangeUI(1)\n" // failed expectations do not stop the run
                     "expect-screen 0\n"));
    EXPECT_EQ(runner->FailedExpectations(), 8);
    EXPECT_FALSE(runner->Stopped());
    EXPECT_EQ(clicks["Store"], 1);
    std::vector<std::string> lines;
    // Splits the report at its line ends so that a mismatch shows up line by line.
    std::istringstream in(report.str());
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    EXPECT_EQ(
        lines,
        (std::vector<std::string>{
            "test.script:1: expect-screen: expected screen 1, saw screen 0",
            "test.script:2: expect-text Title: expected \"Store\", saw \"Main menu\"",
            "test.script:3: expect-active Store: expected active, saw inactive (no object "
            "named \"Store\" is active)",
            "test.script:4: expect-active Title: expected inactive, saw active",
            "test.script:5: expect-interactable Locked: expected interactable, saw not "
            "interactable",
            "test.script:6: expect-text Price: expected the text \"UC100\", but no object named "
            "\"Price\" is active",
            "test.script:7: expect-active List/Gamma: expected active, saw inactive (no active "
            "child of \"List\" shows \"Gamma\"; they show \"Alpha\", \"Beta\")",
            "test.script:9: expect-screen: expected screen 0, saw screen 1",
        }));
}

TEST_F(ScriptRunnerTest, ACommandThatCannotBeCarriedOutStopsTheScript) {
    struct Case {
        std::string line;
        std::string reason;
    };
    for (const Case& c : std::vector<Case>{
             {"click Locked", "the button of Canvas/Main/Locked is not interactable"},
             {"click Price", "no object named \"Price\" is active"},
             {"click Nowhere", "there is no object named \"Nowhere\""},
             {"click Title", "Canvas/Main/Title has no button or toggle"},
             {"click Covered", "would reach Canvas/Main/Cover, which covers it"},
             {"click List/Gamma", "no active child of \"List\" shows \"Gamma\""},
             {"expect-text Cover label", "Canvas/Main/Cover has no label"},
             {"expect-interactable Title true", "Canvas/Main/Title has no button or other control"},
             {"expect-active Nowhere false", "there is no object named \"Nowhere\""},
             {"screenshot unwritable.png", "cannot write unwritable.png"},
         }) {
        SCOPED_TRACE(c.line);
        // The cases share one scene, which works because none of them gets as far as changing it;
        // only the report has to be emptied.
        report.str("");
        EXPECT_FALSE(Run("frames 1\n" + c.line + "\nclick ChangeUI(1)\n"));
        EXPECT_TRUE(runner->Stopped());
        // rfind with position 0 can match only at the very start, so this asks whether the report
        // begins with the line's name.
        EXPECT_EQ(report.str().rfind("test.script:2: ", 0), 0u) << report.str();
        EXPECT_NE(report.str().find(c.reason), std::string::npos) << report.str();
        EXPECT_NE(report.str().find("the script stops here"), std::string::npos);
        EXPECT_EQ(clicks["Store"], 0) << "the line after the error ran";
        EXPECT_EQ(clicks["Covered"] + clicks["Locked"] + clicks["Gamma"], 0);
    }
}

TEST_F(ScriptRunnerTest, AButtonThatLeftTheScreenCannotBeClicked) {
    // Moved off the canvas: laid out, but nothing there to catch the pointer.
    interface.scene.Find("ChangeUI(1)")->SetLocalPosition({-1000, 440, 0});
    scene.Frame();
    EXPECT_FALSE(Run("click ChangeUI(1)\n"));
    EXPECT_NE(report.str().find("catches the pointer"), std::string::npos) << report.str();
    EXPECT_EQ(clicks["Store"], 0);
}

TEST_F(ScriptRunnerTest, ExpectControlsInsideNamesEachControlOffTheScreen) {
    // Passing on the untouched fixture first shows that the failure further down comes from the
    // moved button alone.
    EXPECT_TRUE(Run("expect-controls-inside\n")) << report.str();
    interface.scene.Find("ChangeUI(1)")->SetLocalPosition({-1000, 440, 0});
    scene.Frame();
    report.str("");
    EXPECT_FALSE(Run("expect-controls-inside\n"));
    EXPECT_NE(report.str().find("ChangeUI(1) lies from"), std::string::npos) << report.str();
    EXPECT_NE(report.str().find("outside the screen of"), std::string::npos) << report.str();
    // A control that is not shown is not looked at.
    interface.scene.Find("ChangeUI(1)")->SetActive(false);
    scene.Frame();
    report.str("");
    EXPECT_TRUE(Run("expect-controls-inside\n")) << report.str();
}

TEST_F(ScriptRunnerTest, SlidePressesTheSliderWhereItsValueLies) {
    // A track from 0 to 2, 200 pixels long; a locked one; a slider covered by an image.
    auto makeSlider = [&](const std::string& name, float y) -> Engine::UI::Slider& {
        // The sliders stand at heights 10, 40 and 70 and are 20 high, so they do not touch each
        // other, nor the list, which begins at 100.
        SceneObject& object = interface.Element(name, scene.Find("Main"), 500, y, 200, 20);
        object.AddComponent<Image>();
        auto& slider = object.AddComponent<Engine::UI::Slider>();
        slider.maxValue = 2;
        return slider;
    };
    Engine::UI::Slider& volume = makeSlider("Volume", 40);
    std::vector<float> values;
    volume.onValueChanged.Add([&](float value) { values.push_back(value); });
    makeSlider("LockedVolume", 10).SetInteractable(false);
    makeSlider("CoveredVolume", 70);
    interface.Element("VolumeCover", scene.Find("Main"), 500, 70, 200, 20).AddComponent<Image>();
    scene.Frame();

    // Value 0.5 of 2 is a quarter of the track, 50 units from its left end; 2 is the right end and
    // 0 the left. Each step changes the value, so the handler runs three times.
    EXPECT_TRUE(Run("slide Volume 0.5\nslide Volume 2\nslide Volume 0\n")) << report.str();
    ASSERT_EQ(values.size(), 3u);
    // The value is worked back from a pointer position, so it is compared with a tolerance; the
    // two ends must come out exactly.
    EXPECT_NEAR(values[0], 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(values[1], 2);
    EXPECT_FLOAT_EQ(values[2], 0);
    // A value outside the range is refused, not moved to the nearest end, and like the other
    // refusals here it stops the script.
    for (const auto& [line, reason] : std::vector<std::pair<std::string, std::string>>{
             {"slide Volume 2.5", "2.5 is outside the slider's range, 0 to 2"},
             {"slide Volume -1", "outside the slider's range"},
             {"slide LockedVolume 1", "Canvas/Main/LockedVolume is not interactable"},
             {"slide Title 1", "Canvas/Main/Title has no slider"},
             {"slide CoveredVolume 1", "Canvas/Main/VolumeCover, which covers the slider"},
             {"slide Price 1", "no object named \"Price\" is active"},
         }) {
        SCOPED_TRACE(line);
        report.str("");
        EXPECT_FALSE(Run(line + "\n"));
        EXPECT_TRUE(runner->Stopped());
        EXPECT_NE(report.str().find(reason), std::string::npos) << report.str();
    }
    // Still the three values from before: the refused presses never reached the slider.
    EXPECT_EQ(values.size(), 3u);
}

TEST_F(ScriptRunnerTest, WaitRunsGameTimeAndFramesRunsFrames) {
    const auto start = scene.FrameCount();
    EXPECT_TRUE(Run("wait 0.5\n")) << report.str();
    // 0.5 seconds at 1/60 a frame gives 30 frames.
    EXPECT_EQ(scene.FrameCount() - start, 30u);
    EXPECT_TRUE(Run("frames 7\nwait 0\n")) << report.str();
    // `frames 7` adds seven and `wait 0` none: 30 + 7 = 37.
    EXPECT_EQ(scene.FrameCount() - start, 37u);
    // Half speed: half a second of game time takes twice the frames.
    scene.Time().SetTimeScale(0.5f);
    EXPECT_TRUE(Run("wait 0.5\n")) << report.str();
    // Each frame now brings 1/120 second of game time, so the wait takes 60 frames: 37 + 60 = 97.
    EXPECT_EQ(scene.FrameCount() - start, 97u);
}

// expect-quit reads what the host says of the game's quit requests.
TEST_F(ScriptRunnerTest, ExpectQuitAsksTheHost) {
    EXPECT_TRUE(Run("expect-quit false\n")) << report.str();
    EXPECT_FALSE(Run("expect-quit true\n"));
    // Changing only the host's answer turns both outcomes round, so the command holds no answer of
    // its own.
    host.quitRequested = true;
    EXPECT_TRUE(Run("expect-quit true\n")) << report.str();
    EXPECT_FALSE(Run("expect-quit false\n"));
}

// expect-opened takes the addresses opened since the script's start or its last check: exactly
// the one it names.
TEST_F(ScriptRunnerTest, ExpectOpenedWantsOneAddressSinceTheLastCheck) {
    // In the list before the script starts, so it does not count even though the script names this
    // very address.
    host.opened = {"https://before.example/"};
    EXPECT_FALSE(Run("expect-opened https://before.example/\n"));
    EXPECT_EQ(report.str(), "test.script:1: expect-opened https://before.example/: expected the "
                            "game to open this address and no other, but it opened nothing\n");
    Button& store = *PressedButton(*scene.Find("ChangeUI(1)"));
    // The button still switches to the store as well, which is why the scripts below click Back
    // before they press it again.
    store.onClick.Add([this] { host.opened.push_back("https://a.example/"); });
    EXPECT_TRUE(Run("click ChangeUI(1)\nexpect-opened https://a.example/\nclick Back\n"))
        << report.str();
    report.str("");
    EXPECT_FALSE(Run("click ChangeUI(1)\nexpect-opened https://b.example/\nclick Back\n"));
    EXPECT_NE(report.str().find("but it opened \"https://a.example/\"\n"), std::string::npos)
        << report.str();
    report.str("");
    // The same address opened twice counts as two, so the check fails although both match the one
    // it names.
    EXPECT_FALSE(Run("click ChangeUI(1)\nclick Back\nclick ChangeUI(1)\n"
                     "expect-opened https://a.example/\n"));
    EXPECT_NE(report.str().find("opened \"https://a.example/\", \"https://a.example/\"\n"),
              std::string::npos)
        << report.str();
}

// expect-uncovered looks over the whole rectangle, for a label as for a control, for anything
// of another layer of the canvas; what the object's own screen puts under it is no cover.
TEST_F(ScriptRunnerTest, ExpectUncoveredNamesWhatLiesOverTheObject) {
    // "Covered" passes although the Cover image lies over it: both are children of Main, and only
    // other layers count.
    EXPECT_TRUE(Run("expect-uncovered Title\nexpect-uncovered ChangeUI(1)\n"
                    "expect-uncovered Covered\n"))
        << report.str();
    // A banner of its own over the title's corner only.
    interface.Element("Banner", nullptr, 160, 560, 40, 40).AddComponent<Image>();
    scene.Frame();
    EXPECT_FALSE(Run("expect-uncovered Title\nexpect-uncovered ChangeUI(1)\n"));
    EXPECT_EQ(report.str().rfind("test.script:1: expect-uncovered Title: expected nothing over "
                                 "it, but ",
                                 0),
              0u)
        << report.str();
    EXPECT_NE(report.str().find("Banner covers it at ("), std::string::npos) << report.str();
    // The button ends at height 480, well below the banner, so the second line reports nothing.
    EXPECT_EQ(report.str().find("test.script:2"), std::string::npos) << report.str();
}

// A restart ends the run's scene: the script may end there, and anything after it is an error
// that names the line, not commands run against a scene that is gone.
TEST_F(ScriptRunnerTest, AScriptEndsWhereTheGameRestarts) {
    Button& store = *PressedButton(*scene.Find("ChangeUI(1)"));
    store.onClick.Add([this] { host.restartRequested = true; });
    EXPECT_TRUE(Run("click ChangeUI(1)\n")) << report.str();

    // The flag belongs to the host and would otherwise still be set when the next script begins.
    // The first script's click also switched to the store.
    host.restartRequested = false;
    // From the store, back to the main screen, then the restart.
    EXPECT_FALSE(Run("click Back\nclick ChangeUI(1)\nclick Back\nexpect-screen 0\n"));
    EXPECT_TRUE(runner->Stopped());
    EXPECT_NE(report.str().find("test.script:2: click ChangeUI(1): the game restarts here"),
              std::string::npos)
        << report.str();
    EXPECT_EQ(clicks["Back"], 1) << "a command after the restart ran";
}

// Only the frame a screenshot shows is drawn: the last one before it, whichever command ran it.
TEST_F(ScriptRunnerTest, OnlyTheLastFrameBeforeAScreenshotIsDrawn) {
    struct Case {
        const char* script;
        float timeScale;
        const char* frames;
    };
    // A wait of 0.05 seconds is 3 frames at full speed and 6 at half speed. Two screenshots in a
    // row share one drawn frame. In the last case 0.03 seconds rounds up to 2 frames, which with 2
    // and 1 more makes 5, none of them drawn because no screenshot follows.
    const Case cases[] = {
        {"wait 0.05\nscreenshot a.png\n", 1, "..x"},
        {"wait 0.05\nscreenshot a.png\n", 0.5f, ".....x"},
        {"frames 3\nexpect-screen 0\nscreenshot a.png\nframes 2\n", 1, "..x.."},
        // Commands that run no frame leave the one before them shown.
        {"wait 0.05\nwait 0\nframes 0\nscreenshot a.png\n", 1, "..x"},
        {"click ChangeUI(1)\nscreenshot a.png\nscreenshot b.png\nkey Escape\n", 1, "x."},
        {"frames 2\nwait 0.03\nclick ChangeUI(1)\nexpect-screen 1\n", 1, "....."},
    };
    for (const Case& c : cases) {
        // Set for every case, since the scene keeps the scale of the case before.
        scene.Time().SetTimeScale(c.timeScale);
        host.frames.clear();
        EXPECT_TRUE(Run(c.script)) << c.script << report.str();
        EXPECT_EQ(host.frames, c.frames) << c.script;
        // Some cases end on the store; the next one needs the main screen again.
        switcher->ChangeUI(0, false);
        scene.Frame();
    }
}

// Each expect-saves counts the writes since the one before it (the start of the script first).
TEST_F(ScriptRunnerTest, ExpectSavesCountsTheWritesSinceTheLastCount) {
    TemporaryFolder folder;
    // Nothing here tells the host or the runner about the save, so the count can only come from
    // the file write itself.
    AddButton("Save", *scene.Find("Main"), 20, 200, "Save").onClick.Add([&folder] {
        Engine::Files::WriteAtomically(folder.path / "save.dat", "state");
    });
    scene.Frame();
    EXPECT_TRUE(Run("expect-saves 0\n"
                    "click Save\n"
                    "click Save\n"
                    "expect-saves 2\n"
                    "expect-saves 0\n"))
        << report.str();
    EXPECT_FALSE(Run("click Save\n"
                     "expect-saves 2\n"
                     "click Save\n"
                     "expect-saves 0\n"));
    EXPECT_EQ(report.str(), "test.script:2: expect-saves: expected 2 saves since the script "
                            "started, saw 1\n"
                            "test.script:4: expect-saves: expected 0 saves since line 2, saw 1\n");
}

TEST_F(ScriptRunnerTest, ExpectDrawnCountsTheDrawnFramesOfTheLastCommandThatRanFrames) {
    // A click that changes nothing on the screen (its button has no pressed colour) draws only
    // when the screen switches.
    for (int settle = 0; settle < 3; ++settle) {
        scene.Frame();
    }
    // The click runs one frame and that frame draws, so "all" means 1 of 1. The half second of
    // waiting runs 30 frames on an unchanged store screen and draws none.
    EXPECT_TRUE(Run("expect-drawn 0\n"
                    "frames 5\n"
                    "expect-drawn 0\n"
                    "click ChangeUI(1)\n"
                    "expect-drawn all\n"
                    "expect-screen 1\n"
                    "expect-drawn all\n" // the expectations between run no frames
                    "wait 0.5\n"
                    "expect-drawn 0\n"))
        << report.str();
    // "all" becomes the number of frames the last command ran, here 4. Asking for 2 of a click's
    // single frame is reported as a failed expectation, not refused as an error.
    EXPECT_FALSE(Run("frames 4\n"
                     "expect-drawn all\n"
                     "click Back\n"
                     "expect-drawn 2\n"));
    EXPECT_EQ(report.str(), "test.script:2: expect-drawn: expected 4 of the 4 frames of line 1 to "
                            "draw, saw 0\n"
                            "test.script:4: expect-drawn: expected 2 of the 1 frame of line 3 to "
                            "draw, saw 1\n");
}

TEST_F(ScriptRunnerTest, WaitingOnAStoppedClockIsAnErrorInsteadOfAHang) {
    // Frames still run but add no game time, so a wait that only watched the clock would never
    // end. The runner has to give up and stop the script.
    scene.Time().SetTimeScale(0);
    EXPECT_FALSE(Run("wait 1\n"));
    EXPECT_TRUE(runner->Stopped());
    EXPECT_NE(report.str().find("game time did not reach"), std::string::npos) << report.str();
}

} // namespace
