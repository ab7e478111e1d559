#include "engine/core/Scene.h"
#include "engine/display/Display.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Placement.h"
#include "game/audio/AudioManager.h"
#include "game/data/CaseManager.h"
#include "game/save/SaveLoadManager.h"
#include "game/scene/GameScene.h"
#include "game/scene/OrientationLayout.h"
#include "game/scene/SceneInterface.h"
#include "game/scene/SceneStyle.h"
#include "game/ui/EqualPadding.h"
#include "game/ui/UIManager.h"

#include <set>

using Engine::SceneObject;
using Engine::UI::HorizontalAlignment;
using Engine::UI::VerticalAlignment;
namespace Style = SceneStyle;

namespace {

constexpr float tabWidth = 208;
constexpr float tabGap = 12;
constexpr float rowHeight = 78;
constexpr float dropdownWidth = 300;
constexpr float dropdownHeight = 56;
constexpr float listHeight = 232;

// A tab's card under the tab bar.
SceneObject& MakeTab(InterfaceContext& context, SceneObject& parent, const std::string& name,
                     float height) {
    const float top = 20 + 60 + 22;
    RoundedPanel& card = context.build.Panel(name, parent, Box{}, Style::surface, 22);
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

// The settings switcher's tab button with its selection marker and bar.
UI MakeTabButton(InterfaceContext& context, SceneObject& bar, int index, const std::string& name,
                 const std::string& caption, std::function<void()> action, SceneObject& tab) {
    SceneBuilder& build = context.build;
    Engine::UI::Button& button = build.MakeButton(
        name, bar,
        Box::Pin({0, 0.5f}, {tabWidth, 56}, {static_cast<float>(index) * (tabWidth + tabGap), 0}),
        "", ButtonKind::Quiet, std::move(action));
    RoundedPanel& marker = build.Panel("navigationGameObject", button.Object(), Box::Fill(),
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
    return entry;
}

// The resolutions of the display, one per height in the order each height first appears.
std::vector<Engine::Resolution> ResolutionsByHeight() {
    std::vector<Engine::Resolution> kept;
    std::set<int> heights;
    for (const Engine::Resolution& resolution : Engine::Display::Resolutions()) {
        if (heights.insert(resolution.height).second) {
            kept.push_back(resolution);
        }
    }
    return kept;
}

std::string SizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

} // namespace

void BuildSettingsScreen(InterfaceContext& context) {
    SceneBuilder& build = context.build;
    Engine::Scene& scene = build.GetScene();
    UIManager& main = context.mainUIManager;
    ScreenOptions options;
    options.title = "Settings";
    options.backName = "ChangeUI(0)";
    options.back = SwitchTo(main, 0);
    ScreenFrame frame = MakeScreen(context, "SettingsScreen", options);
    SceneObject& body = *frame.body;
    auto& settings = scene.CreateObject("settingsUIManager", frame.root).AddComponent<UIManager>();
    Engine::WeakRef<UIManager> settingsRef(settings);
    Engine::WeakRef<UIManager> mainRef(main);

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
    SceneObject& otherTab = MakeTab(context, body, "OtherSettingsTab", rowHeight + 76);

    // Audio: sound effects and music.
    AudioRow sound = MakeAudioRow(context, audioTab, 0, "Sound effects", "sound");
    AudioRow music = MakeAudioRow(context, audioTab, 1, "Music", "music");
    AudioManager* audio = context.managers.audioManager;
    if (audio != nullptr) {
        sound.toggle->onValueChanged.Bind(*audio, &AudioManager::ToggleSound);
        music.toggle->onValueChanged.Bind(*audio, &AudioManager::ToggleMusic);
    }
    // Until SettingsUI is built, the sliders set the volumes and their labels directly.
    auto volumeHandler = [](Engine::UI::Label* label, bool forMusic) {
        Engine::WeakRef<Engine::UI::Label> shown(label);
        return [shown, forMusic](float value) {
            AudioManager* manager = AudioManager::instance.Get();
            if (manager == nullptr) {
                return;
            }
            forMusic ? manager->UpdateMusicVolume(value) : manager->UpdateSoundVolume(value);
            const float stored = forMusic ? manager->musicVolume : manager->soundVolume;
            if (Engine::UI::Label* text = shown.Get()) {
                text->SetText(Engine::Text::FormatFixed(stored * 100, 0));
            }
        };
    };
    sound.slider->onValueChanged.Add(volumeHandler(sound.value, false));
    music.slider->onValueChanged.Add(volumeHandler(music.value, true));
    Engine::WeakRef<Engine::UI::Toggle> soundToggle(sound.toggle), musicToggle(music.toggle);
    Engine::WeakRef<Engine::UI::Slider> soundSlider(sound.slider), musicSlider(music.slider);
    Engine::WeakRef<Engine::UI::Label> soundValue(sound.value), musicValue(music.value);

    // Video: the resolution drop-down and full screen.
    SceneObject& resolutionRow = MakeRow(context, videoTab, 0, "Resolution");
    Engine::UI::Button& dropdown = build.MakeButton(
        "resolutionDropdown", resolutionRow, Box::Pin({1, 0.5f}, {dropdownWidth, dropdownHeight}),
        "", ButtonKind::Secondary);
    SceneObject& dropdownObject = dropdown.Object();
    Engine::UI::Label& dropdownTitle =
        build.Text("dropdownTitleText", dropdownObject, Box::Inset(20, 50, 0, 0),
                   SizeText(Engine::Display::Width(), Engine::Display::Height()), Style::bodySize,
                   Style::text);
    build.Text("Arrow", dropdownObject, Box::Right(44), "\u25be", Style::bodySize, Style::gold,
               HorizontalAlignment::Center);
    // The list panel opens right below the drop-down and over what follows it.
    RoundedPanel& listPanel = build.Panel("dropdownLayout", dropdownObject,
                                          Box::Pin({0.5f, 0.5f}, {dropdownWidth, listHeight},
                                                   {0, -0.5f * dropdownHeight - 0.5f * listHeight}),
                                          Style::raised, 14);
    Engine::UI::Placement::Of(listPanel.Object())->overlay = true;
    auto& listOutline = listPanel.Object().AddComponent<Engine::UI::Outline>();
    listOutline.color = Style::line;
    listOutline.distance = {2, -2};
    ScrollingGrid entries =
        build.MakeScrollingGrid("ResolutionList", "resolutionLayout", listPanel.Object(),
                                Box::Inset(8, 8, 8, 8), {dropdownWidth - 16, 46});
    entries.content->GetComponent<Brackenfold::UI::EqualPadding>()->SetEnabled(false);
    entries.content->GetComponent<Engine::UI::GridLayout>()->columns = 1;
    listPanel.Object().SetActive(false);
    Engine::UI::Button& entryTemplate =
        build.MakeButton("resolutionUIPrefab", context.templates,
                         Box::Pin({0, 1}, {dropdownWidth - 16, 46}), "", ButtonKind::Quiet);
    build.Text("resolutionText", entryTemplate.Object(), Box::Inset(16, 16, 0, 0), "1920x1080",
               Style::bodySize, Style::text);

    // Until SettingsUI is built, the title button lists the display's resolutions (one per
    // height) each time the list opens, and an entry switches to its resolution.
    Engine::WeakRef<SceneObject> panelRef(listPanel.Object());
    Engine::WeakRef<SceneObject> layoutRef(*entries.content);
    Engine::WeakRef<SceneObject> templateRef(entryTemplate.Object());
    Engine::WeakRef<Engine::UI::Label> titleRef(dropdownTitle);
    dropdown.onClick.Add([panelRef, layoutRef, templateRef, titleRef] {
        SceneObject* panel = panelRef.Get();
        SceneObject* layout = layoutRef.Get();
        SceneObject* prefab = templateRef.Get();
        if (panel == nullptr || layout == nullptr || prefab == nullptr) {
            return;
        }
        if (!panel->ActiveSelf()) {
            Engine::Scene& owner = panel->GetScene();
            for (std::size_t i = 0; i < layout->ChildCount(); ++i) {
                owner.Destroy(layout->Child(i));
            }
            for (const Engine::Resolution& resolution : ResolutionsByHeight()) {
                SceneObject& entry = owner.Copy(*prefab, layout);
                const std::string text = SizeText(resolution.width, resolution.height);
                FindIn(entry, "resolutionText")->GetComponent<Engine::UI::Label>()->SetText(text);
                entry.GetComponent<Engine::UI::Button>()->onClick.Add(
                    [panelRef, titleRef, resolution, text] {
                        Engine::Display::SetResolution(resolution.width, resolution.height,
                                                       Engine::Display::FullScreen());
                        if (Engine::UI::Label* title = titleRef.Get()) {
                            title->SetText(text);
                        }
                        if (SceneObject* shown = panelRef.Get()) {
                            shown->SetActive(false);
                        }
                    });
            }
        }
        panel->SetActive(!panel->ActiveSelf());
    });

    SceneObject& fullscreenRow = MakeRow(context, videoTab, 1, "Full screen");
    Engine::UI::Toggle& fullscreen =
        build.MakeToggle("fullscreenToggle", fullscreenRow, Box::Pin({1, 0.5f}, {44, 44}));
    fullscreen.SetIsOnWithoutNotify(Engine::Display::FullScreen());
    fullscreen.onValueChanged.Add(
        [](bool) { Engine::Display::SetFullScreen(!Engine::Display::FullScreen()); });

    // Other: resetting the inventory, after a confirmation.
    SceneObject& resetRow = MakeRow(context, otherTab, 0, "Reset inventory");
    build.Text("Reset Detail", otherTab, Box::Top(40, 18 + rowHeight - 8, 30, 260),
               "Every skin you own is removed. Your UC stays.", Style::captionSize, Style::muted);
    Dialog warning = MakeDialog(context, "resetInventoryWarningUI", *frame.root, "Reset inventory?",
                                "Every skin you own will be removed for good. Your UC and "
                                "settings stay as they are.");
    build.MakeButton("ShowResetInventoryWarningUI", resetRow, Box::Pin({1, 0.5f}, {220, 56}),
                     "Reset", ButtonKind::Danger, ShowObject(*warning.root, true));
    build.MakeButton("HideResetInventoryWarningUI", *warning.card, DialogButton(0), "Cancel",
                     ButtonKind::Secondary, ShowObject(*warning.root, false));
    auto hide = ShowObject(*warning.root, false);
    build.MakeButton("ResetInventory", *warning.card, DialogButton(1), "Reset", ButtonKind::Danger,
                     [hide] {
                         // Until SettingsUI is built: clear every owned count, save, close.
                         if (AudioManager* sounds = AudioManager::instance.Get()) {
                             sounds->PlaySound("UIClick");
                         }
                         if (CaseManager* cases = CaseManager::instance.Get()) {
                             for (const auto& record : *cases->casesSaveData) {
                                 if (record && record->skins) {
                                     for (const auto& skin : *record->skins) {
                                         skin->amountOwned = 0;
                                     }
                                 }
                             }
                         }
                         if (SaveLoadManager* saves = SaveLoadManager::instance.Get()) {
                             saves->Save();
                         }
                         hide();
                     });

    // The tabs. Until SettingsUI is built, a tab button shows its tab and the settings screen
    // with one click, the audio tab showing the audio settings as they are.
    auto openTab = [settingsRef, mainRef](int tab) {
        if (UIManager* tabs = settingsRef.Get()) {
            tabs->ChangeUI(tab, false);
        }
        if (UIManager* screens = mainRef.Get()) {
            screens->ChangeUI(8, true);
        }
    };
    auto openAudio = [openTab, soundToggle, musicToggle, soundSlider, musicSlider, soundValue,
                      musicValue] {
        if (AudioManager* manager = AudioManager::instance.Get()) {
            if (soundToggle)
                soundToggle->SetIsOnWithoutNotify(manager->soundOn);
            if (musicToggle)
                musicToggle->SetIsOnWithoutNotify(manager->musicOn);
            if (soundSlider)
                soundSlider->SetValueWithoutNotify(manager->soundVolume);
            if (musicSlider)
                musicSlider->SetValueWithoutNotify(manager->musicVolume);
            if (soundValue)
                soundValue->SetText(Engine::Text::FormatFixed(manager->soundVolume * 100, 0));
            if (musicValue)
                musicValue->SetText(Engine::Text::FormatFixed(manager->musicVolume * 100, 0));
        }
        openTab(0);
    };
    *context.openAudioSettings = openAudio;
    settings.uiObjects.Add(
        MakeTabButton(context, bar, 0, "LoadAudioSettingsUI", "Sound", openAudio, audioTab));
    settings.uiObjects.Add(MakeTabButton(
        context, bar, 1, "videoSettingsButton", "Screen", [openTab] { openTab(1); }, videoTab));
    settings.uiObjects.Add(MakeTabButton(
        context, bar, 2, "LoadOtherSettingsUI", "Other", [openTab] { openTab(2); }, otherTab));
    settings.selectedMenu = 0;
}
