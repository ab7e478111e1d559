#include "engine/app/Input.h"
#include "engine/core/Scene.h"
#include "engine/ui/Placement.h"
#include "game/scene/SceneInterface.h"
#include "game/scene/SceneStyle.h"
#include "game/services/ApplicationFunctions.h"
#include "game/services/Open.h"
#include "game/services/OpenURL.h"
#include "game/services/PanelOpen.h"
#include "game/services/appreview.h"
#include "game/ui/UIManager.h"
using Engine::SceneObject;
namespace Style = SceneStyle;

namespace {

// Marks a button that leaves the game for the browser.
const std::string outward = " \u2197";

template <class T> void BindButton(SceneObject& object, T& target, void (T::*method)()) {
    auto* button = object.GetComponent<Engine::UI::Button>();
    button->onClick.Clear();
    button->onClick.Bind(target, method);
}

// Gives a dialog a card of its own height, with the message between the heading and `reserved`
// canvas units at the bottom for its buttons.
void ResizeDialog(Dialog& dialog, float height, float reserved) {
    Box::Pin({0.5f, 0.5f}, {560, height}).ApplyTo(*Engine::UI::Placement::Of(*dialog.card));
    SceneObject* message = FindIn(*dialog.card, "DialogMessage");
    Box::Inset(36, 36, 86, reserved).ApplyTo(*Engine::UI::Placement::Of(*message));
}

// The maker's pages on other sites, three buttons side by side.
Dialog BuildSocialPanel(InterfaceContext& context, Open& links) {
    SceneBuilder& build = context.build;
    Dialog social = MakeDialog(context, "socialLinksUI", context.canvas, "Follow Caseroll",
                               "New cases and giveaways, first.");
    ResizeDialog(social, 320, 180);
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
        BindButton(button.Object(), links, pages[i].method);
    }
    Engine::UI::Button& close =
        build.MakeButton("ClosePanel", *social.card, Box::Pin({0.5f, 0}, {220, 60}, {0, 24}),
                         "Close", ButtonKind::Primary);
    auto& closer = close.Object().AddComponent<PanelOpen>();
    closer.Panel = *social.root;
    BindButton(close.Object(), closer, &PanelOpen::ClosePanel);
    return social;
}

// About the game, with a row for each of the content's link buttons.
Dialog BuildAboutPanel(InterfaceContext& context) {
    SceneBuilder& build = context.build;
    const std::vector<GenericLink>& generic = context.content.links.links;
    Dialog about = MakeDialog(context, "aboutUI", context.canvas, "About Caseroll",
                              "Open cases, spin the reel, collect skins. Your progress stays on "
                              "this device.");
    constexpr float linksTop = 184;
    constexpr float rowHeight = 52;
    constexpr float rowGap = 10;
    const float rows =
        generic.empty() ? 0
                        : static_cast<float>(generic.size()) * (rowHeight + rowGap) - rowGap + 24;
    const float height = linksTop + rows + 84;
    ResizeDialog(about, height, height - linksTop + 10);
    for (std::size_t i = 0; i < generic.size(); ++i) {
        Engine::UI::Button& button = build.MakeButton(
            "Open", *about.card,
            Box::Top(rowHeight, linksTop + static_cast<float>(i) * (rowHeight + rowGap), 28, 28),
            generic[i].caption + outward, ButtonKind::Secondary);
        auto& link = button.Object().AddComponent<OpenURL>();
        link.Url = generic[i].url;
        BindButton(button.Object(), link, &OpenURL::Open);
    }
    Engine::UI::Button& close =
        build.MakeButton("ClosePane", *about.card, Box::Pin({0.5f, 0}, {220, 60}, {0, 24}), "Close",
                         ButtonKind::Primary);
    // <fcntl.h> may be in sight, with its open().
    auto& closer = close.Object().AddComponent<class open>();
    closer.Panel = *about.root;
    BindButton(close.Object(), closer, &open::ClosePane);
    return about;
}

} // namespace

void BuildAppShell(InterfaceContext& context) {
    Engine::Scene& scene = context.build.GetScene();
    const AppLinks& addresses = context.content.links;
    // The Back key is read from the first frame on.
    scene.System<Engine::Input>();

    auto& functions =
        scene.CreateObject("ApplicationFunctions").AddComponent<ApplicationFunctions>();
    functions.mainUIManager = &context.mainUIManager;
    functions.quitWarningUI = FindIn(context.canvas, "quitWarningUI");
    functions.rateURL = addresses.rateURL;
    scene.CreateObject("appreview").AddComponent<appreview>();
    auto& links = scene.CreateObject("Links").AddComponent<Open>();
    links.instagramURL = addresses.instagram;
    links.facebookURL = addresses.facebook;
    links.moregamesURL = addresses.moregames;
    links.YoutobeURL = addresses.Youtobe;

    Dialog social = BuildSocialPanel(context, links);
    Dialog about = BuildAboutPanel(context);
    // Back on the menu may come while a link panel is open: the confirmation is drawn over it.
    SceneObject& quit = *functions.quitWarningUI;
    social.root->SetSiblingIndex(quit.SiblingIndex());
    about.root->SetSiblingIndex(quit.SiblingIndex());
    BindButton(*FindIn(quit, "HideQuitWarningUI"), functions,
               &ApplicationFunctions::HideQuitWarningUI);
    BindButton(*FindIn(quit, "Quit"), functions, &ApplicationFunctions::Quit);

    for (const char* name : {"normalMainMenu", "noMobileMainMenu"}) {
        SceneObject& menu = *FindIn(context.canvas, name);
        if (SceneObject* tile = FindIn(menu, "ShowQuitWarningUI")) {
            BindButton(*tile, functions, &ApplicationFunctions::ShowQuitWarningUI);
        }
        BindButton(*FindIn(menu, "RateUrl"), functions, &ApplicationFunctions::RateUrl);
        BindButton(*FindIn(menu, "moregames"), links, &Open::moregames);
        SceneObject& follow = *FindIn(menu, "OpenPanel");
        auto& opener = follow.AddComponent<PanelOpen>();
        opener.Panel = *social.root;
        BindButton(follow, opener, &PanelOpen::OpenPanel);
        SceneObject& info = *FindIn(menu, "OpenPane");
        auto& pane = info.AddComponent<class open>();
        pane.Panel = *about.root;
        BindButton(info, pane, &open::OpenPane);
    }
}
