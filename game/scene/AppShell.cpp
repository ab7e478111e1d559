#include "engine/app/Input.h"
#include "engine/core/Scene.h"
#include "engine/ui/Placement.h"
#include "game/scene/SceneInterface.h"
#include "game/scene/SceneStyle.h"
#include "game/shell/ApplicationFunctions.h"
#include "game/shell/Open.h"
#include "game/shell/OpenURL.h"
#include "game/shell/PanelOpen.h"
#include "game/shell/appreview.h"
#include "game/widgets/UIManager.h"
using Engine::SceneObject;
namespace Style = SceneStyle;

namespace {

// Marks a button that leaves the game for the browser.
const std::string outward = " \u2197";

// Gives a dialog a card of its own height, with the message between the heading and `reserved`
// canvas units at the bottom for its buttons.
void ResizeDialog(Dialog& dialog, float height, float reserved) {
    Box::Pin({0.5f, 0.5f}, {560, height}).ApplyTo(*Engine::UI::Placement::Of(*dialog.card));
    Box::Inset(36, 36, 86, reserved).ApplyTo(*Engine::UI::Placement::Of(dialog.message->Object()));
}

// The maker's pages on other sites, three buttons side by side. The panel opens and closes
// through its own PanelOpen.
PanelOpen& BuildSocialPanel(InterfaceContext& context, Open& links) {
    SceneBuilder& build = context.build;
    Dialog social = MakeDialog(context, "socialLinksUI", context.canvas, TextKey{"follow.heading"},
                               TextKey{"follow.message"});
    ResizeDialog(social, 320, 180);
    auto& opener = social.root->AddComponent<PanelOpen>();
    opener.Panel = *social.root;
    struct Page {
        const char* name;
        const char* caption;
        void (Open::*method)();
    };
    const Page pages[] = {{"instagram", "Instagram", &Open::instagram},
                          {"facebook", "Facebook", &Open::facebook},
                          {"Youtobe", "YouTube", &Open::Youtobe}};
    constexpr float width = 160;
    constexpr float gap = 12;
    for (std::size_t i = 0; i < std::size(pages); ++i) {
        Engine::UI::Button& button = build.MakeButton(
            pages[i].name, *social.card,
            Box::Pin({0, 0}, {width, 64}, {28 + static_cast<float>(i) * (width + gap), 104}),
            pages[i].caption + outward, ButtonKind::Secondary);
        button.onClick.Bind(links, pages[i].method);
    }
    build
        .MakeButton("ClosePanel", *social.card, Box::Pin({0.5f, 0}, {220, 60}, {0, 24}),
                    TextKey{"common.close"}, ButtonKind::Primary)
        .onClick.Bind(opener, &PanelOpen::ClosePanel);
    return opener;
}

// About the game, with a row for each of the content's link buttons; it opens and closes through
// its own `open`.
class open& BuildAboutPanel(InterfaceContext& context) {
    SceneBuilder& build = context.build;
    const std::vector<GenericLink>& generic = context.content.links.links;
    Dialog about = MakeDialog(context, "aboutUI", context.canvas, TextKey{"about.heading"},
                              TextKey{"about.message"});
    constexpr float linksTop = 184;
    constexpr float rowHeight = 52;
    constexpr float rowGap = 10;
    const float rows =
        generic.empty() ? 0
                        : static_cast<float>(generic.size()) * (rowHeight + rowGap) - rowGap + 24;
    const float height = linksTop + rows + 84;
    ResizeDialog(about, height, height - linksTop + 10);
    // <fcntl.h> may be in sight, with its open().
    auto& pane = about.root->AddComponent<class open>();
    pane.Panel = *about.root;
    for (std::size_t i = 0; i < generic.size(); ++i) {
        Engine::UI::Button& button = build.MakeButton(
            "Open", *about.card,
            Box::Top(rowHeight, linksTop + static_cast<float>(i) * (rowHeight + rowGap), 28, 28),
            generic[i].caption + outward, ButtonKind::Secondary);
        auto& link = button.Object().AddComponent<OpenURL>();
        link.Url = generic[i].url;
        button.onClick.Bind(link, &OpenURL::Open);
    }
    build
        .MakeButton("ClosePane", *about.card, Box::Pin({0.5f, 0}, {220, 60}, {0, 24}),
                    TextKey{"common.close"}, ButtonKind::Primary)
        .onClick.Bind(pane, &open::ClosePane);
    return pane;
}

} // namespace

AppShell BuildAppShell(InterfaceContext& context, SceneObject& quitWarningUI) {
    Engine::Scene& scene = context.build.GetScene();
    const AppLinks& addresses = context.content.links;
    // The Back key is read from the first frame on.
    scene.System<Engine::Input>();

    auto& functions =
        scene.CreateObject("ApplicationFunctions").AddComponent<ApplicationFunctions>();
    functions.mainUIManager = &context.mainUIManager;
    functions.quitWarningUI = quitWarningUI;
    functions.rateURL = addresses.rateURL;
    scene.CreateObject("appreview").AddComponent<appreview>();
    auto& links = scene.CreateObject("Links").AddComponent<Open>();
    links.instagramURL = addresses.instagram;
    links.facebookURL = addresses.facebook;
    links.moregamesURL = addresses.moregames;
    links.YoutobeURL = addresses.Youtobe;

    PanelOpen& social = BuildSocialPanel(context, links);
    class open& about = BuildAboutPanel(context);
    // Back on the menu may come while a link panel is open: the confirmation is drawn over it.
    social.Object().SetSiblingIndex(quitWarningUI.SiblingIndex());
    about.Object().SetSiblingIndex(quitWarningUI.SiblingIndex());
    return {&functions, &links, &social, &about};
}
