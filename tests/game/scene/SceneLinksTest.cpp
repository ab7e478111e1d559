#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "tests/engine/app/RecordingApplication.h"
#include "tests/game/scene/SceneFixture.h"

#include <memory>
#include <vector>

namespace {

using Engine::PlatformKind;
using Engine::SceneObject;

// Every active button named `name` under `root`, depth first.
void ActiveButtons(const SceneObject& root, const std::string& name,
                   std::vector<Engine::UI::Button*>& found) {
    if (!root.ActiveInHierarchy()) {
        return;
    }
    if (root.Name() == name) {
        if (auto* button = root.GetComponent<Engine::UI::Button>()) {
            found.push_back(button);
        }
    }
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        ActiveButtons(root.Child(i), name, found);
    }
}

// Presses a button with the pointer at the centre of where it was drawn, as a player does.
void Press(BuiltScene& game, const Engine::UI::Button& button) {
    const auto& area = Engine::UI::Placement::Of(button.Object())->PixelArea();
    const Engine::Vector2 centre{area.x + area.width / 2, area.y + area.height / 2};
    auto& events = game.scene.System<Engine::UI::InterfaceSystem>().Events();
    events.Move(centre);
    events.Press(centre);
    events.Release(centre);
    game.scene.Frame();
}

struct Link {
    // The button of the main menu that opens the panel the link is on; none when on the menu.
    std::string opener;
    std::string panel;
    std::string closer;
    std::string button;
    // Which of the active buttons of that name.
    std::size_t index = 0;
    std::string address;
    // Only the rating button clicks; links and panels are silent.
    int clicks = 0;
};

std::vector<Link> LinksOf(const AppLinks& links) {
    std::vector<Link> table = {
        {"", "", "", "RateUrl", 0, links.rateURL, 1},
        {"", "", "", "moregames", 0, links.moregames, 0},
        {"OpenPanel", "socialLinksUI", "ClosePanel", "instagram", 0, links.instagram, 0},
        {"OpenPanel", "socialLinksUI", "ClosePanel", "facebook", 0, links.facebook, 0},
        {"OpenPanel", "socialLinksUI", "ClosePanel", "Youtobe", 0, links.Youtobe, 0},
    };
    for (std::size_t i = 0; i < links.links.size(); ++i) {
        table.push_back({"OpenPane", "aboutUI", "ClosePane", "Open", i, links.links[i].url, 0});
    }
    return table;
}

class SceneLinks : public testing::TestWithParam<PlatformKind> {};

// Each link button of the platform's main menu, or of the panel a menu button opens, hands its
// own address to the platform, and the panel closes from its own button.
TEST_P(SceneLinks, EachButtonOpensItsAddress) {
    auto sound = std::make_shared<Engine::RecordingAudioBackend>();
    auto application = std::make_shared<EngineTest::RecordingApplication>(GetParam());
    BuiltScene game(1280, 720, false, false, [&](Engine::Platform& platform) {
        platform.audio = sound;
        platform.application = application;
    });
    const std::vector<Link> table = LinksOf(game.content.links);
    ASSERT_EQ(table.size(), 5 + game.content.links.links.size());
    for (const Link& link : table) {
        SCOPED_TRACE(link.button + " " + std::to_string(link.index));
        application->openedUrls.clear();
        sound->ClearPlays();
        if (!link.opener.empty()) {
            ASSERT_TRUE(game.Click(link.opener));
            ASSERT_TRUE(game.Find(link.panel)->ActiveSelf());
            game.Frames(1);
        }
        std::vector<Engine::UI::Button*> buttons;
        ActiveButtons(*game.built.canvas, link.button, buttons);
        ASSERT_GT(buttons.size(), link.index);
        Press(game, *buttons[link.index]);
        EXPECT_EQ(application->openedUrls, std::vector<std::string>{link.address});
        if (!link.opener.empty()) {
            EXPECT_TRUE(game.Find(link.panel)->ActiveSelf());
            ASSERT_TRUE(game.Click(link.closer));
            EXPECT_FALSE(game.Find(link.panel)->ActiveSelf());
        }
        int clicks = 0;
        for (const auto& play : sound->Plays()) {
            clicks += play.source == "UIClick" ? 1 : 0;
        }
        EXPECT_EQ(clicks, link.clicks);
        EXPECT_EQ(game.Screen(), 0);
    }
    EXPECT_EQ(application->quitRequests, 0);
}

INSTANTIATE_TEST_SUITE_P(Menus, SceneLinks,
                         testing::Values(PlatformKind::Desktop, PlatformKind::Mobile),
                         [](const auto& info) {
                             return std::string(Engine::PlatformKindName(info.param));
                         });

// In the content's order, each captioned with its link's caption.
TEST(SceneAboutPanel, HasARowForEachLinkOfTheContent) {
    BuiltScene game(720, 1280, false);
    game.Find("aboutUI")->SetActive(true);
    game.Frames(1);
    std::vector<Engine::UI::Button*> buttons;
    ActiveButtons(*game.Find("aboutUI"), "Open", buttons);
    const auto& links = game.content.links.links;
    ASSERT_EQ(buttons.size(), links.size());
    for (std::size_t i = 0; i < links.size(); ++i) {
        const auto* caption =
            FindIn(buttons[i]->Object(), "Caption")->GetComponent<Engine::UI::Label>();
        EXPECT_EQ(caption->Text(), links[i].caption + " \u2197");
    }
}

} // namespace
