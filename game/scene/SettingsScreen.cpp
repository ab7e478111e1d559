#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/ui/AccessibleName.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/Placement.h"
#include "game/audio/AudioManager.h"
#include "game/preferences/Preferences.h"
#include "game/scene/BackupSettings.h"
#include "game/scene/ChoiceDropdown.h"
#include "game/scene/GameScene.h"
#include "game/scene/OrientationLayout.h"
#include "game/scene/SceneInterface.h"
#include "game/scene/SceneStyle.h"
#include "game/ui/DailyLimitSetting.h"
#include "game/ui/LanguageSetting.h"
#include "game/ui/PreferenceSetting.h"
#include "game/ui/ScreenIndex.h"
#include "game/ui/SettingsUI.h"
#include "game/ui/ThisResolutionUI.h"
#include "game/widgets/BetterDropdown.h"
#include "game/widgets/DropdownChoice.h"
#include "game/widgets/EqualPadding.h"
#include "game/widgets/UIManager.h"

using Engine::SceneObject;
using Engine::Draw::HorizontalAlignment;
namespace Style = SceneStyle;

namespace {

// Goes through the object's scene to its platform, so the object must be in a scene whose platform
// has a display; the pointer is followed without a test.
Engine::DisplayDevice& DisplayOf(const SceneObject& object) {
    return *object.GetScene().GetPlatform().display;
}

constexpr float tabWidth = 208;
constexpr float tabGap = 12;
constexpr float rowHeight = 78;
constexpr float dropdownWidth = 300;
constexpr float dropdownHeight = 56;

// A tab's card under the tab bar.
constexpr float tabTop = 20 + 60 + 22;

SceneObject& MakeTab(InterfaceContext& context, SceneObject& parent, const std::string& name,
                     float height) {
    const float top = tabTop;
    Engine::UI::RoundedRect& card = context.build.Panel(name, parent, Box{}, Style::surface, 22);
    card.catchesPointer = false;
    auto& layout = card.Object().AddComponent<OrientationLayout>();
    layout.landscape = Box::Pin({0.5f, 1}, {780, height}, {0, -top});
    layout.portrait = Box::Top(height, top, Style::margin, Style::margin);
    return card.Object();
}

// A tab that may be taller than the room below the tab bar: it scrolls there, its card (where
// its rows go) as tall as `height`. Returns the object the tab bar shows and hides, and the card.
struct ScrollingTab {
    SceneObject* shown = nullptr;
    SceneObject* card = nullptr;
};
ScrollingTab MakeScrollingTab(InterfaceContext& context, SceneObject& parent,
                              const std::string& name, float height) {
    const ScrollingGrid rows =
        context.build.MakeScrollingRows(name, name + " Rows", parent, Box::Fill());
    SceneObject& area = rows.scrollView->Object();
    auto& layout = area.AddComponent<OrientationLayout>();
    layout.landscape = Box::Area({0.5f, 0}, {0.5f, 1}, -390, -390, tabTop, Style::margin);
    layout.portrait = Box::Inset(Style::margin, Style::margin, tabTop, Style::margin);
    Engine::UI::RoundedRect& card =
        context.build.Panel(name + " Card", *rows.content, Box::Top(height), Style::surface, 22);
    card.catchesPointer = false;
    return {&area, &card.Object()};
}

// What a screen reader calls a control that has no caption of its own: its row's name.
void Name(Engine::UI::Control& control, TextKey name) {
    control.Object().AddComponent<Engine::UI::AccessibleName>().key = name.key;
}

// A row of a tab with its label on the left; returns the row.
SceneObject& MakeRow(InterfaceContext& context, SceneObject& tab, int index,
                     const std::string& label, TextKey text, float labelLeft = 0) {
    SceneObject& row = context.build.Element(label + " Row", tab,
                                             Box::Top(rowHeight, 18 + index * rowHeight, 30, 30));
    context.build.Text(label + " Label", row, Box::Area({0, 0}, {0.45f, 1}, labelLeft, 0, 0, 0),
                       text, Style::bodySize, Style::text);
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
                      const std::string& label, TextKey text, TextKey volume,
                      const std::string& prefix) {
    SceneBuilder& build = context.build;
    SceneObject& row = MakeRow(context, tab, index, label, text, 62);
    AudioRow made;
    made.toggle = &build.MakeToggle(prefix + "Toggle", row, Box::Pin({0, 0.5f}, {44, 44}));
    Name(*made.toggle, text);
    made.toggle->SetIsOnWithoutNotify(true);
    made.slider =
        &build.MakeSlider(prefix + "Slider", row, Box::Area({0.45f, 0}, {1, 1}, 0, 96, 14, 14));
    made.slider->SetValueWithoutNotify(1);
    Name(*made.slider, volume);
    made.value = &build.Text(prefix + "SliderValueText", row, Box::Pin({1, 0.5f}, {72, 40}), "100",
                             Style::bodySize, Style::gold, HorizontalAlignment::Right);
    return made;
}

// A preference's toggle shows the stored choice and stores the player's change.
void BindPreference(Engine::UI::Toggle& toggle, PreferenceChoice choice) {
    auto& setting = toggle.Object().AddComponent<PreferenceSetting>();
    setting.toggle = toggle;
    setting.choice = choice;
    toggle.onValueChanged.Bind(setting, &PreferenceSetting::Store);
}

// A row of the Other tab, `top` below its top: a divider, the toggle and its name, the name
// reaching `labelEnd` of the row's width (a detail may take the rest). Returns the toggle.
Engine::UI::Toggle& MakeOtherToggleRow(InterfaceContext& context, SceneObject& tab, float top,
                                       const std::string& label, TextKey text,
                                       const std::string& name, float labelEnd) {
    SceneBuilder& build = context.build;
    SceneObject& row = build.Element(label + " Row", tab, Box::Top(rowHeight, top, 30, 30));
    build.Picture("Divider", row, Box::Top(1), Style::line).catchesPointer = false;
    build.Text(label + " Label", row, Box::Area({0, 0}, {labelEnd, 1}, 62, 0, 0, 0), text,
               Style::bodySize, Style::text);
    Engine::UI::Toggle& toggle = build.MakeToggle(name, row, Box::Pin({0, 0.5f}, {44, 44}));
    Name(toggle, text);
    return toggle;
}

std::string SizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// The settings switcher's tab button with its selection marker and bar, added to the switcher;
// the wiring gives it the settings screen's operation of its name. Returns the button.
SceneObject& MakeTabButton(UIManager& tabs, InterfaceContext& context, SceneObject& bar, int index,
                           const std::string& name, TextKey caption, SceneObject& tab) {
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

// The resolution drop-down, its entries made at each opening from a template. The settings
// screen's fields are filled here.
BetterDropdown& MakeResolutionDropdown(InterfaceContext& context, SceneObject& row,
                                       SettingsUI& settings) {
    SceneBuilder& build = context.build;
    const ChoiceDropdown made = MakeChoiceDropdown(
        context,
        {"resolutionDropdown", "dropdownTitleText", "dropdownLayout", "ResolutionList",
         "resolutionLayout"},
        row, Box::Pin({1, 0.5f}, {dropdownWidth, dropdownHeight}), dropdownWidth);
    BetterDropdown& dropdown = *made.dropdown;
    made.titleText->SetText(SizeText(DisplayOf(row).Width(), DisplayOf(row).Height()));

    // The entry template waits with the others; its copies are made at each opening.
    Engine::UI::Button& entry =
        build.MakeButton("resolutionUIPrefab", context.templates,
                         Box::Pin({0, 1}, DropdownEntrySize(dropdownWidth)), "", ButtonKind::Quiet);
    auto& shown = entry.Object().AddComponent<ThisResolutionUI>();
    shown.resolutionText = build.Text("resolutionText", entry.Object(), Box::Inset(16, 16, 0, 0),
                                      "1920x1080", Style::bodySize, Style::text);
    entry.onClick.Bind(shown, &ThisResolutionUI::ChangeResolution);

    settings.resolutionDropdown = dropdown;
    settings.resolutionLayout = *made.list;
    settings.resolutionUIPrefab = entry.Object();
    return dropdown;
}

// The daily limit drop-down: Off, then each limit; a choice is stored in the preferences.
BetterDropdown& MakeDailyLimitDropdown(InterfaceContext& context, SceneObject& row) {
    const ChoiceDropdown made = MakeChoiceDropdown(
        context,
        {"dailyLimitDropdown", "dailyLimitTitleText", "dropdownLayout", "DailyLimitList",
         "dailyLimitLayout"},
        row, Box::Pin({1, 0.5f}, {dropdownWidth, dropdownHeight}), dropdownWidth);
    auto& setting = made.dropdown->Object().AddComponent<DailyLimitSetting>();
    setting.dailyLimitTitleText = *made.titleText;
    setting.dailyLimitLayout = made.dropdown->dropdownLayout;
    std::vector<int> limits = {0};
    limits.insert(limits.end(), std::begin(dailyLimits), std::end(dailyLimits));
    for (int limit : limits) {
        DropdownChoice& choice =
            limit == 0
                ? AddDropdownChoice(context, made, "Off", TextKey{"settings.daily_limit.off"}, 0)
                : AddDropdownChoice(context, made, std::to_string(limit), limit);
        choice.onChosen.Bind(setting, &DailyLimitSetting::ChooseLimit);
    }
    return *made.dropdown;
}

// The language row of the other tab, `from` below the tab's top: "System" first, then each
// catalog's language by its own name; an entry's click applies it at once. Returns the drop-down.
BetterDropdown& MakeLanguageRow(InterfaceContext& context, SceneObject& tab, float from) {
    SceneBuilder& build = context.build;
    SceneObject& row = build.Element("Language Row", tab, Box::Top(rowHeight, from, 30, 30));
    build.Picture("Divider", row, Box::Top(1), Style::line).catchesPointer = false;
    build.Text("Language Label", row, Box::Area({0, 0}, {0.45f, 1}), TextKey{"settings.language"},
               Style::bodySize, Style::text);
    const ChoiceDropdown made = MakeChoiceDropdown(
        context,
        {"languageDropdown", "dropdownTitleText", "dropdownLayout", "LanguageList",
         "languageLayout"},
        row, Box::Pin({1, 0.5f}, {dropdownWidth, dropdownHeight}), dropdownWidth);
    auto& setting = made.dropdown->Object().AddComponent<LanguageSetting>();
    setting.languageDropdown = *made.dropdown;

    // An entry's choice is its place in the list; it hands the setting its language's tag.
    auto choose = [&setting](DropdownChoice& entry, const std::string& tag) {
        Engine::WeakRef<LanguageSetting> target(setting);
        entry.onChosen.Add([target, tag](int) {
            if (LanguageSetting* chooser = target.Get()) {
                chooser->ChooseLanguage(tag);
            }
        });
    };
    choose(AddDropdownChoice(context, made, "System", TextKey{"settings.language.system"}, 0), "");
    int choice = 1;
    for (const Engine::Text::MessageCatalog& catalog : context.content.languages) {
        choose(AddDropdownChoice(context, made, catalog.Language(), catalog.Name(), choice++),
               catalog.Language());
    }
    return *made.dropdown;
}

} // namespace

SettingsScreen BuildSettingsScreen(InterfaceContext& context) {
    SceneBuilder& build = context.build;
    Engine::Scene& scene = build.GetScene();
    UIManager& main = context.mainUIManager;
    ScreenOptions options;
    options.title = TextKey{"settings.title"};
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
    // Other: the reset, quick open, reduce motion, the language, the daily limit, and the backup
    // row (with its status line) below them.
    constexpr float backupTop = 18 + 5 * rowHeight + 36;
    const ScrollingTab other =
        MakeScrollingTab(context, body, "OtherSettingsTab", backupTop + backupSettingsHeight + 18);
    SceneObject& otherTab = *other.card;

    // Audio: sound effects and music, as the audio manager holds them.
    AudioRow sound =
        MakeAudioRow(context, audioTab, 0, "Sound effects", TextKey{"settings.sound_effects"},
                     TextKey{"settings.sound_effects.volume"}, "sound");
    AudioRow music = MakeAudioRow(context, audioTab, 1, "Music", TextKey{"settings.music"},
                                  TextKey{"settings.music.volume"}, "music");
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
    SceneObject& resolutionRow =
        MakeRow(context, videoTab, 0, "Resolution", TextKey{"settings.resolution"}, 62);
    build.Text("Screen Icon", resolutionRow, Box::Pin({0, 0.5f}, {44, 44}), "\u25ad", 34,
               Style::gold, HorizontalAlignment::Center);
    // The toggle stands left of its name, as the audio toggles do, clear of the open list.
    SceneObject& fullscreenRow =
        MakeRow(context, videoTab, 1, "Full screen", TextKey{"settings.full_screen"}, 62);
    BetterDropdown& dropdown = MakeResolutionDropdown(context, resolutionRow, settings);
    Engine::UI::Toggle& fullscreen =
        build.MakeToggle("fullscreenToggle", fullscreenRow, Box::Pin({0, 0.5f}, {44, 44}));
    fullscreen.SetIsOnWithoutNotify(DisplayOf(videoTab).FullScreen());
    Name(fullscreen, TextKey{"settings.full_screen"});
    fullscreen.onValueChanged.Bind(settings, &SettingsUI::ToggleFullscreen);
    settings.fullscreenToggle = fullscreen;

    // Other: resetting the inventory, after a confirmation.
    SceneObject& resetRow =
        MakeRow(context, otherTab, 0, "Reset inventory", TextKey{"settings.reset_inventory"});
    // The detail under the row, as wide as the row: on a phone its sentence needs all of it.
    build.Text("Reset Detail", otherTab, Box::Top(40, 18 + rowHeight - 8, 30, 30),
               TextKey{"settings.reset_inventory.detail"}, Style::captionSize, Style::muted);
    Dialog warning = MakeConfirmDialog(context, "resetInventoryWarningUI", *frame.root,
                                       TextKey{"settings.reset_inventory.heading"},
                                       TextKey{"settings.reset_inventory.message"},
                                       {"HideResetInventoryWarningUI", "ResetInventory",
                                        TextKey{"settings.reset_inventory.confirm"}})
                         .dialog;
    build.MakeButton("ShowResetInventoryWarningUI", resetRow, Box::Pin({1, 0.5f}, {220, 56}),
                     TextKey{"settings.reset"}, ButtonKind::Danger);
    settings.resetInventoryWarningUI = *warning.root;

    // Other: quick open, below the reset and its detail; kept in the preferences, not the save.
    Engine::UI::Toggle& quickOpen =
        MakeOtherToggleRow(context, otherTab, 18 + rowHeight + 36, "Quick open",
                           TextKey{"settings.quick_open"}, "quickOpenToggle", 0.45f);
    build.Text("Quick open Detail", *quickOpen.Object().Parent(),
               Box::Area({0.45f, 0}, {1, 1}, 0, 0, 0, 0), TextKey{"settings.quick_open.detail"},
               Style::captionSize, Style::muted, HorizontalAlignment::Right);
    BindPreference(quickOpen, PreferenceChoice::QuickOpen);

    // Other: reduce motion, below quick open, also kept in the preferences.
    BindPreference(MakeOtherToggleRow(context, otherTab, 18 + 2 * rowHeight + 36, "Reduce motion",
                                      TextKey{"settings.reduce_motion"}, "reduceMotionToggle", 1),
                   PreferenceChoice::ReduceMotion);

    // Other: the language, then the daily limit the player sets; both kept in the preferences.
    BetterDropdown& languageDropdown = MakeLanguageRow(context, otherTab, 18 + 3 * rowHeight + 36);
    SceneObject& limitRow = build.Element("Daily limit Row", otherTab,
                                          Box::Top(rowHeight, 18 + 4 * rowHeight + 36, 30, 30));
    build.Picture("Divider", limitRow, Box::Top(1), Style::line).catchesPointer = false;
    // The detail beside the name where the row is wide; on a phone, under it, both left of the
    // drop-down.
    SceneObject& limitLabel =
        build
            .Text("Daily limit Label", limitRow, Box{}, TextKey{"settings.daily_limit"},
                  Style::bodySize, Style::text)
            .Object();
    Oriented(limitLabel, Box::Area({0, 0}, {0.45f, 1}),
             Box::Area({0, 0.42f}, {1, 1}, 0, dropdownWidth + 16, 0, 0));
    Engine::UI::Label& limitDetail =
        build.Text("Daily limit Detail", limitRow, Box{}, TextKey{"settings.daily_limit.detail"},
                   Style::captionSize, Style::muted, HorizontalAlignment::Right);
    auto& detailPlace = limitDetail.Object().AddComponent<OrientationLayout>();
    detailPlace.landscape = Box::Area({0.25f, 0}, {1, 1}, 0, dropdownWidth + 16, 0, 0);
    detailPlace.portrait = Box::Area({0, 0}, {1, 0.42f}, 0, dropdownWidth + 16, 0, 6);
    BetterDropdown& limitDropdown = MakeDailyLimitDropdown(context, limitRow);

    BuildBackupSettings(context, otherTab, *frame.root, backupTop);

    // The tabs, each with one click for the tab and the screen.
    MakeTabButton(tabs, context, bar, SettingsTab::audio, "LoadAudioSettingsUI",
                  TextKey{"settings.tab.sound"}, audioTab);
    SceneObject& videoButton =
        MakeTabButton(tabs, context, bar, SettingsTab::video, "videoSettingsButton",
                      TextKey{"settings.tab.screen"}, videoTab);
    MakeTabButton(tabs, context, bar, SettingsTab::other, "LoadOtherSettingsUI",
                  TextKey{"settings.tab.other"}, *other.shown);
    tabs.selectedMenu = SettingsTab::audio;
    return {&settings, &tabs, &dropdown, &videoButton, &limitDropdown, &languageDropdown};
}
