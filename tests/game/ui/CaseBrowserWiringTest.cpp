/*
 * Drives the case browser of a built scene with pointer presses and the scene's named buttons, and
 * checks which screens, titles and list items follow. The first test walks from the case list down
 * to a skin and back up while a recording audio backend collects the click sounds; the second
 * scrolls the skin list, leaves it and opens it again. Frames have to run between the steps, since
 * a press on an item uses the placement that the last drawn frame left behind.
 */
#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "game/ui/CaseUI.h"
#include "game/ui/ThisCaseUI.h"
#include "game/ui/ThisPreviewSkinUI.h"
#include "tests/game/scene/SceneFixture.h"

#include <string>
#include <vector>

namespace {

using Engine::SceneObject;

// Presses an object of the interface (a list item) at the centre of where the last frame drew
// it, and runs the frame that handles the press.
void ClickOn(BuiltScene& game, const SceneObject& object) {
    const auto& area = Engine::UI::Placement::Of(object)->PixelArea();
    const Engine::Vector2 centre{area.x + area.width / 2, area.y + area.height / 2};
    auto& events = game.scene.System<Engine::UI::InterfaceSystem>().Events();
    events.Move(centre);
    events.Press(centre);
    events.Release(centre);
    game.scene.Frame();
}

// Counts the shown items. Items not in use stay children of the layout while inactive, so
// ChildCount() can be higher.
int ActiveChildren(const SceneObject& layout) {
    int count = 0;
    for (std::size_t i = 0; i < layout.ChildCount(); ++i) {
        count += layout.Child(i).ActiveSelf() ? 1 : 0;
    }
    return count;
}

// Through the scene's own buttons: the case list, an item of it, the skin list, an item of that,
// and the back buttons; every press clicks once. The items' buttons act on their own copy.
TEST(SceneCaseBrowser, TheItemsAndButtonsOfTheBrowserRunItsOperations) {
    auto backend = std::make_shared<Engine::RecordingAudioBackend>();
    BuiltScene game(1280, 720, false, false,
                    [&](Engine::Platform& platform) { platform.audio = backend; });
    CaseUI& browser = *game.built.caseUI;
    const CaseList& cases = game.built.caseManager->casesData;
    std::vector<int> clicks;
    // Counts the click sounds of one action, then runs a frame so that the next ClickOn finds the
    // new screen laid out. An ASSERT inside the action leaves just that lambda and not the test;
    // on the way down, the ASSERT on the screen number after the call is what stops the test.
    auto press = [&](auto&& action) {
        backend->ClearPlays();
        action();
        int count = 0;
        for (const auto& play : backend->Plays()) {
            count += play.source == "UIClick" ? 1 : 0;
        }
        clicks.push_back(count);
        game.Frames(1);
    };

    press([&] { ASSERT_TRUE(game.Click("LoadCasesUI")); });
    ASSERT_EQ(game.Screen(), 1);
    EXPECT_EQ(ActiveChildren(*browser.c_Layout), cases.Count());
    SceneObject& caseItem = browser.c_Layout->Child(2);
    const auto& caseEntry = *caseItem.GetComponent<ThisCaseUI>();
    const std::string caseName = caseEntry.caseNameText->Text();
    EXPECT_EQ(cases[caseEntry.caseIndex]->caseName, caseName);

    press([&] { ClickOn(game, caseItem); });
    ASSERT_EQ(game.Screen(), 2);
    EXPECT_EQ(browser.selectedCaseIndex, caseEntry.caseIndex);
    EXPECT_EQ(browser.ic_NameText->Text(), "Inspecting <i>" + caseName + "</i> Case");

    press([&] { ASSERT_TRUE(game.Click("LoadPreviewSkinsUI")); });
    ASSERT_EQ(game.Screen(), 3);
    EXPECT_EQ(browser.s_CaseNameText->Text(), "<i>" + caseName + "</i> Skins");
    EXPECT_EQ(ActiveChildren(*browser.s_Layout), cases[browser.selectedCaseIndex]->skins.Count());
    SceneObject& skinItem = browser.s_Layout->Child(1);
    const std::string skinName = skinItem.GetComponent<ThisPreviewSkinUI>()->skinNameText->Text();

    press([&] { ClickOn(game, skinItem); });
    ASSERT_EQ(game.Screen(), 4);
    EXPECT_EQ(browser.is_NameText->Text(), "Inspecting <i>" + skinName + "</i> Skin");

    press([&] { ASSERT_TRUE(game.Click("LoadPreviewSkinsUI")); });
    EXPECT_EQ(game.Screen(), 3);
    // Going back up leaves the selected case alone, so the title is again that of the case chosen
    // in the list.
    press([&] { ASSERT_TRUE(game.Click("InspectCaseUI")); });
    EXPECT_EQ(game.Screen(), 2);
    EXPECT_EQ(browser.ic_NameText->Text(), "Inspecting <i>" + caseName + "</i> Case");
    press([&] { ASSERT_TRUE(game.Click("LoadCasesUI")); });
    EXPECT_EQ(game.Screen(), 1);
    // Seven presses give seven counts in the order made, so a missing or doubled click shows up at
    // its own place in the vector.
    EXPECT_EQ(clicks, std::vector<int>(7, 1));
}

// A list scrolled down opens at the top the next time, once laid out.
TEST(SceneCaseBrowser, TheSkinListOpensScrolledToTheTop) {
    BuiltScene game(1280, 720, false);
    CaseUI& browser = *game.built.caseUI;
    const CaseList& cases = game.built.caseManager->casesData;
    int longest = 0;
    for (int i = 0; i < cases.Count(); ++i) {
        // Finds the case with the most skins, as the test needs a list that overflows its view; of
        // equally long ones the first stays.
        longest = cases[i]->skins.Count() > cases[longest]->skins.Count() ? i : longest;
    }
    browser.selectedCaseIndex = longest;
    browser.InspectCaseUI();
    game.Frames(1);
    ASSERT_TRUE(game.Click("LoadPreviewSkinsUI"));
    // In these positions y runs from 1 at the top to 0 at the bottom.
    browser.s_ScrollRect->SetNormalizedPosition({0, 0});
    game.Frames(1);
    ASSERT_LT(browser.s_ScrollRect->NormalizedPosition().y, 0.5f)
        << "the list must be longer than its view for this test";
    ASSERT_TRUE(game.Click("InspectCaseUI"));
    game.Frames(1);
    ASSERT_TRUE(game.Click("LoadPreviewSkinsUI"));
    game.Frames(1);
    EXPECT_EQ(browser.s_ScrollRect->NormalizedPosition().y, 1);
}

} // namespace
