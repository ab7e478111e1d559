#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Placement.h"
#include "game/audio/AudioManager.h"
#include "game/scene/FittedListPanel.h"
#include "game/scene/GameScene.h"
#include "game/scene/OrientationLayout.h"
#include "game/scene/SceneInterface.h"
#include "game/scene/SceneStyle.h"
#include "game/ui/BetterDropdown.h"
#include "game/ui/EqualPadding.h"
#include "game/ui/QuickOpenSetting.h"
#include "game/ui/ScreenIndex.h"
#include "game/ui/SettingsUI.h"
#include "game/ui/ThisResolutionUI.h"
#include "game/ui/UIManager.h"

using Engine::SceneObject;
using Engine::UI::HorizontalAlignment;
namespace Style = SceneStyle;

namespace {

Engine::DisplayDevice& DisplayOf(const SceneObject& object) {
    return *object.GetScene().GetPlatform().display;
}

constexpr float tabWidth = 208;
constexpr float tabGap = 12;
constexpr float rowHeight = 78;
constexpr float dropdownWidth = 300;
constexpr float dropdownHeight = 56;
// The list panel at its tallest: five entries, then it scrolls.
constexpr float entryHeight = 46;
constexpr float listInset = 8;
constexpr float listMaxHeight = 5 * entryHeight + 4 * 4 + 2 * listInset;

// A tab's card under the tab bar.
SceneObject& MakeTab(InterfaceContext& context, SceneObject& parent, const std::string& name,
                     float height) {
    const float top = 20 + 60 + 22;
    Engine::UI::RoundedRect& card = context.build.Panel(name, parent, Box{}, Style::surface, 22);
    card.catchesPointer = false;
    auto& layout = card.Object().AddComponent<OrientationLayout>();
    layout.landscape = Box::Pin({0.5f, 1}, {780, height}, {0, -top});
    layout.portrait = Box::Top(height, top, Style::margin, Style::margin);
    return card.Object();
}

// A row of a tab with its label on the left; returns the row.
SceneObject& MakeRow(InterfaceContext& context, SceneObject& tab, int index,
                     const std::string& label, float labelLeft = 0) {
    SceneObject& row = context.build.Element(label + " Row", tab,
                                             Box::Top(rowHeight, 18 + index * rowHeight, 30, 30));
    context.build.Text(label + " Label", row, Box::Area({0, 0}, {0.45f, 1}, labelLeft, 0, 0, 0),
                       label, Style::bodySize, Style::text);
    if (index > 0) {
        context.build.Picture("Divider", row, Box::Top(1), Style::line).catchesPointer = false;
    }
    return row;
}

// One audio setting: the toggle, its name, the volume slider and the volume in percent.
struct AudioRow {
    Engine::UI::Toggle* toggle = nullptr;
    Engine::UI::Slider* slider = nullptr;
    Engine::UI::Label* value = nullptr;
};

AudioRow MakeAudioRow(InterfaceContext& context, SceneObject& tab, int index,
                      const std::string& label, const std::string& prefix) {
    SceneBuilder& build = context.build;
    SceneObject& row = MakeRow(context, tab, index, label, 62);
    AudioRow made;
    made.toggle = &build.MakeToggle(prefix + "Toggle", row, Box::Pin({0, 0.5f}, {44, 44}));
    made.toggle->SetIsOnWithoutNotify(true);
    made.slider =
        &build.MakeSlider(prefix + "Slider", row, Box::Area({0.45f, 0}, {1, 1}, 0, 96, 14, 14));
    made.slider->SetValueWithoutNotify(1);
    made.value = &build.Text(prefix + "SliderValueText", row, Box::Pin({1, 0.5f}, {72, 40}), "100",
                             Style::bodySize, Style::gold, HorizontalAlignment::Right);
    return made;
}

std::string SizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// The settings switcher's tab button with its selection marker and bar, added to the switcher;
// the wiring gives it the settings screen's operation of its name. Returns the button.
SceneObject& MakeTabButton(UIManager& tabs, InterfaceContext& context, SceneObject& bar, int index,
                           const std::string& name, const std::string& caption, SceneObject& tab) {
    SceneBuilder& build = context.build;
    Engine::UI::Button& button = build.MakeButton(
        name, bar,
        Box::Pin({0, 0.5f}, {tabWidth, 56}, {static_cast<float>(index) * (tabWidth + tabGap), 0}),
        "", ButtonKind::Quiet);
    Engine::UI::RoundedRect& marker =
        build.Panel("navigationGameObject", button.Object(), Box::Fill(),
                    Style::Hex(0xF4B740, 0.14f), Style::radius);
    marker.catchesPointer = false;
    Engine::UI::Image& strip = build.Picture("activeNavigationImage", button.Object(),
                                             Box::Bottom(4, 0, 30, 30), Style::line);
    strip.catchesPointer = false;
    build.Text("Caption", button.Object(), Box::Fill(), caption, Style::bodySize, Style::text,
               HorizontalAlignment::Center);
    UI entry;
    entry.uiGameObject = tab;
    entry.hasNavigation = true;
    entry.navigationGameObject = marker.Object();
    entry.activeNavigationImage = &strip;
    entry.defaultNavigationColor = Style::line;
    entry.activeNavigationColor = Style::gold;
    const bool selected = index == 0;
    marker.Object().SetActive(selected);
    strip.SetColor(selected ? Style::gold : Style::line);
    tab.SetActive(selected);
    tabs.uiObjects.Add(entry);
    return button.Object();
}

// The resolution drop-down: the title button, and below it the list panel over what follows,
// sized to its entries. Returns the drop-down; the settings screen's fields are filled here.
BetterDropdown& MakeResolutionDropdown(InterfaceContext& context, SceneObject& row,
                                       SettingsUI& settings) {
    SceneBuilder& build = context.build;
    Engine::UI::Button& title = build.MakeButton(
        "resolutionDropdown", row, Box::Pin({1, 0.5f}, {dropdownWidth, dropdownHeight}), "",
        ButtonKind::Secondary);
    SceneObject& root = title.Object();
    auto& dropdown = root.AddComponent<BetterDropdown>();
    dropdown.dropdownTitleText = build.Text(
        "dropdownTitleText", root, Box::Inset(20, 50, 0, 0),
        SizeText(DisplayOf(row).Width(), DisplayOf(row).Height()), Style::bodySize, Style::text);
    build.Text("Arrow", root, Box::Right(44), "\u25be", Style::bodySize, Style::gold,
               HorizontalAlignment::Center);

    // Made at its tallest; the drop-down puts it right below the title when the scene starts.
    Engine::UI::RoundedRect& panel =
        build.Panel("dropdownLayout", root, Box::Pin({0.5f, 0.5f}, {dropdownWidth, listMaxHeight}),
                    Style::raised, 14);
    Engine::UI::Placement::Of(panel.Object())->overlay = true;
    auto& outline = panel.Object().AddComponent<Engine::UI::Outline>();
    outline.color = Style::line;
    outline.distance = {2, -2};
    // Presses between the entries stop here instead of reaching the title button behind.
    panel.Object().AddComponent<Engine::UI::Button>();
    ScrollingGrid entries =
        build.MakeScrollingGrid("ResolutionList", "resolutionLayout", panel.Object(),
                                Box::Inset(listInset, listInset, listInset, listInset),
                                {dropdownWidth - 2 * listInset, entryHeight});
    entries.content->GetComponent<Brackenfold::UI::EqualPadding>()->SetEnabled(false);
    auto* grid = entries.content->GetComponent<Engine::UI::GridLayout>();
    grid->columns = 1;
    grid->spacing = {0, 4};
    auto& fit = root.AddComponent<FittedListPanel>();
    fit.panel = Engine::UI::Placement::Of(panel.Object());
    fit.list = grid;
    fit.inset = listInset;
    fit.maxHeight = listMaxHeight;
    dropdown.dropdownLayout = panel.Object();
    panel.Object().SetActive(false);

    // The entry template waits with the others; its copies are made at each opening.
    Engine::UI::Button& entry = build.MakeButton(
        "resolutionUIPrefab", context.templates,
        Box::Pin({0, 1}, {dropdownWidth - 2 * listInset, entryHeight}), "", ButtonKind::Quiet);
    auto& shown = entry.Object().AddComponent<ThisResolutionUI>();
    shown.resolutionText = build.Text("resolutionText", entry.Object(), Box::Inset(16, 16, 0, 0),
                                      "1920x1080", Style::bodySize, Style::text);
    entry.onClick.Bind(shown, &ThisResolutionUI::ChangeResolution);

    settings.resolutionDropdown = dropdown;
    settings.resolutionLayout = *entries.content;
    settings.resolutionUIPrefab = entry.Object();
    return dropdown;
}

} // namespace

SettingsScreen BuildSettingsScreen(InterfaceContext& context) {
    SceneBuilder& build = context.build;
    Engine::Scene& scene = build.GetScene();
    UIManager& main = context.mainUIManager;
    ScreenOptions options;
    options.title = "Settings";
    options.backName = "ChangeUI(0)";
    options.back = SwitchTo(main, Screen::mainMenu);
    ScreenFrame frame = MakeScreen(context, "SettingsScreen", options);
    SceneObject& body = *frame.body;
    auto& tabs = scene.CreateObject("settingsUIManager", frame.root).AddComponent<UIManager>();
    auto& settings = frame.root->AddComponent<SettingsUI>();
    settings.mainUIManager = main;
    settings.settingsUIManager = tabs;

    SceneObject& bar =
        build.Element("Tabs", body, Box::Pin({0.5f, 1}, {3 * tabWidth + 2 * tabGap, 60}, {0, -20}));
    // The tabs close up, centred, where the platform hides the video tab.
    auto& tabRow = bar.AddComponent<Engine::UI::ListLayout>();
    tabRow.horizontal = true;
    tabRow.spacing = tabGap;
    tabRow.stretchChildren = false;
    tabRow.fitToContent = true;
    tabRow.padding.top = 2;
    SceneObject& audioTab = MakeTab(context, body, "AudioSettingsTab", 2 * rowHeight + 36);
    SceneObject& videoTab = MakeTab(context, body, "VideoSettingsTab", 2 * rowHeight + 36);
    SceneObject& otherTab = MakeTab(context, body, "OtherSettingsTab", 2 * rowHeight + 72);

    // Audio: sound effects and music, as the audio manager holds them.
    AudioRow sound = MakeAudioRow(context, audioTab, 0, "Sound effects", "sound");
    AudioRow music = MakeAudioRow(context, audioTab, 1, "Music", "music");
    if (AudioManager* audio = context.managers.audioManager) {
        sound.toggle->onValueChanged.Bind(*audio, &AudioManager::ToggleSound);
        music.toggle->onValueChanged.Bind(*audio, &AudioManager::ToggleMusic);
    }
    sound.slider->onValueChanged.Bind(settings, &SettingsUI::UpdateSoundVolume);
    music.slider->onValueChanged.Bind(settings, &SettingsUI::UpdateMusicVolume);
    settings.soundToggle = sound.toggle;
    settings.soundSlider = sound.slider;
    settings.soundSliderValueText = sound.value;
    settings.musicToggle = music.toggle;
    settings.musicSlider = music.slider;
    settings.musicSliderValueText = music.value;

    // Video: the resolution drop-down and full screen, acting on the display itself.
    SceneObject& resolutionRow = MakeRow(context, videoTab, 0, "Resolution", 62);
    build.Text("Screen Icon", resolutionRow, Box::Pin({0, 0.5f}, {44, 44}), "\u25ad", 34,
               Style::gold, HorizontalAlignment::Center);
    // The toggle stands left of its name, as the audio toggles do, clear of the open list.
    SceneObject& fullscreenRow = MakeRow(context, videoTab, 1, "Full screen", 62);
    BetterDropdown& dropdown = MakeResolutionDropdown(context, resolutionRow, settings);
    Engine::UI::Toggle& fullscreen =
        build.MakeToggle("fullscreenToggle", fullscreenRow, Box::Pin({0, 0.5f}, {44, 44}));
    fullscreen.SetIsOnWithoutNotify(DisplayOf(videoTab).FullScreen());
    fullscreen.onValueChanged.Bind(settings, &SettingsUI::ToggleFullscreen);
    settings.fullscreenToggle = fullscreen;

    // Other: resetting the inventory, after a confirmation.
    SceneObject& resetRow = MakeRow(context, otherTab, 0, "Reset inventory");
    build.Text("Reset Detail", otherTab, Box::Top(40, 18 + rowHeight - 8, 30, 260),
               "Every skin you own is removed. Your UC stays.", Style::captionSize, Style::muted);
    Dialog warning = MakeDialog(context, "resetInventoryWarningUI", *frame.root, "Reset inventory?",
                                "Every skin you own will be removed for good. Your UC and "
                                "settings stay as they are.");
    build.MakeButton("ShowResetInventoryWarningUI", resetRow, Box::Pin({1, 0.5f}, {220, 56}),
                     "Reset", ButtonKind::Danger);
    build.MakeButton("HideResetInventoryWarningUI", *warning.card, DialogButton(0), "Cancel",
                     ButtonKind::Secondary);
    build.MakeButton("ResetInventory", *warning.card, DialogButton(1), "Reset", ButtonKind::Danger);
    settings.resetInventoryWarningUI = *warning.root;

    // Other: quick open, below the reset and its detail; kept in the preferences, not the save.
    SceneObject& quickRow =
        build.Element("Quick open Row", otherTab, Box::Top(rowHeight, 18 + rowHeight + 36, 30, 30));
    build.Picture("Divider", quickRow, Box::Top(1), Style::line).catchesPointer = false;
    build.Text("Quick open Label", quickRow, Box::Area({0, 0}, {0.45f, 1}, 62, 0, 0, 0),
               "Quick open", Style::bodySize, Style::text);
    build.Text("Quick open Detail", quickRow, Box::Area({0.45f, 0}, {1, 1}, 0, 0, 0, 0),
               "Skip the reel: straight to the result", Style::captionSize, Style::muted,
               HorizontalAlignment::Right);
    Engine::UI::Toggle& quickOpen =
        build.MakeToggle("quickOpenToggle", quickRow, Box::Pin({0, 0.5f}, {44, 44}));
    auto& quickSetting = quickOpen.Object().AddComponent<QuickOpenSetting>();
    quickSetting.quickOpenToggle = quickOpen;
    // Wiring: the toggle stores the choice.
    quickOpen.onValueChanged.Bind(quickSetting, &QuickOpenSetting::ToggleQuickOpen);

    // The tabs, each with one click for the tab and the screen.
    MakeTabButton(tabs, context, bar, SettingsTab::audio, "LoadAudioSettingsUI", "Sound", audioTab);
    SceneObject& videoButton = MakeTabButton(tabs, context, bar, SettingsTab::video,
                                             "videoSettingsButton", "Screen", videoTab);
    MakeTabButton(tabs, context, bar, SettingsTab::other, "LoadOtherSettingsUI", "Other", otherTab);
    tabs.selectedMenu = SettingsTab::audio;
    return {&settings, &tabs, &dropdown, &videoButton};
}
