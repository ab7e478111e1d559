/*
 * Builds the navigation bar at the foot of the canvas and the two dialogs that belong to the whole
 * app. Each bar entry becomes a button with a marker and a strip, and references to those two are
 * written into the screen records of the UI manager, which ties a screen to the entry that stands
 * for it. The dialogs are returned to the caller through their root objects.
 */
#include "engine/ui/Placement.h"
#include "game/audio/AudioManager.h"
#include "game/scene/SceneInterface.h"
#include "game/scene/SceneStyle.h"
#include "game/ui/QuitWarningText.h"
#include "game/ui/ScreenIndex.h"
#include "game/widgets/UIManager.h"

#include <vector>

using Engine::SceneObject;
using Engine::Draw::HorizontalAlignment;
namespace Style = SceneStyle;

// Needs the screens to be in `uiObjects` already, since it looks their records up by index and
// changes them. It also leaves the bar in the context for others to use.
void BuildNavigationBar(InterfaceContext& context) {
    SceneBuilder& build = context.build;
    UIManager& main = context.mainUIManager;
    Engine::UI::RoundedRect& bar = build.Panel(
        "NavigationBar", context.canvas, Box::Bottom(Style::navigationHeight), Style::header, 0);
    context.navigationBar = &bar.Object();
    build.Picture("NavigationLine", bar.Object(), Box::Top(1), Style::line).catchesPointer = false;
    struct Entry {
        int screen;
        const char* name;
        const char* glyph;
        TextKey caption;
        std::function<void()> action;
        // The screens reached from this entry's, which keep it marked.
        std::vector<int> within;
    };
    // The entries of the case browser, the inventory and the settings run their controllers'
    // operations, from the wiring; the others switch screens.
    const Entry entries[] = {
        {Screen::mainMenu, "ChangeUI(0)", "\u2302", TextKey{"nav.home"},
         SwitchTo(main, Screen::mainMenu), {}},
        {Screen::caseList,
         "LoadCasesUI",
         "\u25a3",
         TextKey{"nav.cases"},
         {},
         {Screen::caseInspection, Screen::skinList, Screen::skinInspection}},
        {Screen::inventory, "LoadInventoryUI", "\u2630", TextKey{"nav.inventory"}, {},
         {Screen::inventorySkin}},
        {Screen::store, "ChangeUI(7)", "\u2605", TextKey{"nav.store"},
         SwitchTo(main, Screen::store), {}},
        {Screen::settings, "LoadAudioSettingsUI", "\u2699", TextKey{"nav.settings"}, {}, {}},
    };
    // Each of the five entries gets a fifth of the bar's width, so the third one spans 0.4 to 0.6.
    // Adding an entry narrows the rest without further changes.
    const float share = 1.0f / static_cast<float>(std::size(entries));
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        const Entry& each = entries[i];
        const float left = share * static_cast<float>(i);
        Engine::UI::Button& button = build.MakeButton(
            each.name, bar.Object(), Box::Area({left, 0}, {left + share, 1}, 6, 6, 10, 10), "",
            ButtonKind::Quiet, each.action);
        SceneObject& face = button.Object();
        face.GetComponent<Engine::UI::RoundedRect>()->SetColor(Style::header);
        Engine::UI::RoundedRect& marker = build.Panel("navigationGameObject", face, Box::Fill(),
                                                      Style::Hex(0xF4B740, 0.12f), Style::radius);
        // The marker and the strip lie on the button's face, so they let the pointer through and a
        // press still reaches the button.
        marker.catchesPointer = false;
        Engine::UI::Image& strip = build.Picture("activeNavigationImage", face,
                                                 Box::Pin({0.5f, 1}, {44, 4}, {0, 0}), Style::line);
        strip.catchesPointer = false;
        build.Text("Glyph", face, Box::Top(38, 6), each.glyph, 28, Style::text,
                   HorizontalAlignment::Center);
        build.Text("Caption", face, Box::Bottom(26, 6), each.caption, Style::captionSize,
                   Style::muted, HorizontalAlignment::Center);

        // Several screens may share one marker and strip: the case list, the case inspection, the
        // skin list and the skin inspection all point to the second entry. The statistics screen
        // is listed under no entry, so its record gets no navigation data here.
        std::vector<int> marked = each.within;
        marked.push_back(each.screen);
        for (int screen : marked) {
            // The record is copied, changed and set back whole, which keeps the fields filled in
            // earlier, such as its `uiGameObject`.
            UI entry = main.uiObjects[screen];
            entry.hasNavigation = true;
            entry.navigationGameObject = marker.Object();
            entry.activeNavigationImage = &strip;
            entry.defaultNavigationColor = Style::line;
            entry.activeNavigationColor = Style::gold;
            main.uiObjects.Set(screen, entry);
        }
        // Sets the look for the first display. Only the entry's own screen is compared, not those
        // in `within`, so the starting screen should be one that has an entry.
        const bool selected = each.screen == main.selectedMenu;
        marker.Object().SetActive(selected);
        strip.SetColor(selected ? Style::gold : Style::line);
    }
}

AppPanels BuildAppPanels(InterfaceContext& context) {
    SceneBuilder& build = context.build;
    Dialog ads = MakeDialog(context, "adsNotAvailable", context.canvas,
                            TextKey{"notice.no_video.heading"}, TextKey{"notice.no_video.message"});
    // Closing the notice is the scene's own affair: a panel button.
    build.MakeButton("ClosePanel", *ads.card, Box::Bottom(72, 24, 150, 150), TextKey{"common.ok"},
                     ButtonKind::Primary, ShowObject(*ads.root, false));

    // The helper makes the buttons from the two names and captions given, and only its dialog part
    // is kept here. The buttons get no action in this call.
    Dialog quit = MakeConfirmDialog(context, "quitWarningUI", context.canvas,
                                    TextKey{"quit.heading"}, TextKey{"quit.message"},
                                    {"HideQuitWarningUI", "Quit", TextKey{"quit.quit"},
                                     ButtonKind::Danger, TextKey{"quit.stay"}})
                      .dialog;
    // The component is handed the dialog's message label, so the text given above is a starting
    // text that it can replace.
    quit.root->AddComponent<QuitWarningText>().message = *quit.message;
    return {ads.root, quit.root};
}
