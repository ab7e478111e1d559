/*
 * Assembles whole screens, dialogs and detail panels from SceneBuilder's pieces, and finds objects
 * and buttons by name in a finished tree. Each screen is added to the UIManager's list as it is
 * made, and its wallet label joins the list of the CurrencyUI. Screens and dialogs start inactive,
 * to be shown later by handlers such as those SwitchTo and ShowObject return. These handlers hold
 * weak references, so they may outlive what they act on. Parts that change with the screen's shape
 * get an OrientationLayout, which overrides the box they were built with.
 */
#include "game/scene/SceneInterface.h"

#include "engine/ui/AccessibleName.h"
#include "engine/ui/Placement.h"
#include "game/audio/AudioManager.h"
#include "game/scene/OrientationLayout.h"
#include "game/scene/SceneStyle.h"
#include "game/ui/CurrencyUI.h"
#include "game/widgets/UIManager.h"

using Engine::SceneObject;
using Engine::Draw::HorizontalAlignment;
using Engine::Draw::VerticalAlignment;
namespace Style = SceneStyle;

// Searches depth first, the root included, and returns the first match: a name deep in the first
// child wins over the same name on the second child. The result is mutable although `root` is
// const, hence the cast.
SceneObject* FindIn(const SceneObject& root, const std::string& name) {
    if (root.Name() == name) {
        return const_cast<SceneObject*>(&root);
    }
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        if (SceneObject* found = FindIn(root.Child(i), name)) {
            return found;
        }
    }
    return nullptr;
}

namespace {

void CollectButtons(const SceneObject& root,
                    std::unordered_map<std::string, std::vector<Engine::UI::Button*>>& found) {
    if (auto* button = root.GetComponent<Engine::UI::Button>()) {
        // Buttons that share a name are all kept, in the order of the tree, so a caller can tell
        // repeated ones apart by position.
        found[root.Name()].push_back(button);
    }
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        CollectButtons(root.Child(i), found);
    }
}

} // namespace

std::unordered_map<std::string, std::vector<Engine::UI::Button*>>
ButtonsByName(const SceneObject& root) {
    std::unordered_map<std::string, std::vector<Engine::UI::Button*>> found;
    CollectButtons(root, found);
    return found;
}

std::function<void()> SwitchTo(UIManager& manager, int index) {
    // Captured weakly: a click after the manager is gone does nothing.
    Engine::WeakRef<UIManager> target(manager);
    return [target, index] {
        if (UIManager* switcher = target.Get()) {
            switcher->ChangeUI(index);
        }
    };
}

std::function<void()> ShowObject(SceneObject& object, bool show) {
    Engine::WeakRef<SceneObject> target(object);
    return [target, show] {
        // The click sounds even if the object no longer exists, and the object is switched even if
        // there is no audio manager.
        if (AudioManager* audio = AudioManager::instance.Get()) {
            audio->PlaySound("UIClick");
        }
        if (SceneObject* shown = target.Get()) {
            shown->SetActive(show);
        }
    };
}

Engine::UI::Label& MakeWalletChip(InterfaceContext& context, SceneObject& parent, const Box& box) {
    SceneBuilder& build = context.build;
    // The radius is half the box's height, which rounds the ends fully: the header's chip of 52
    // gets 26. The box therefore needs a fixed height in `size.y`.
    Engine::UI::RoundedRect& chip =
        build.Panel("WalletChip", parent, box, Style::raised, box.size.y / 2);
    chip.catchesPointer = false;
    Engine::UI::RoundedRect& coin =
        build.Panel("Coin", chip.Object(), Box::Pin({0, 0.5f}, {26, 26}, {12, 0}), Style::gold, 13);
    coin.catchesPointer = false;
    build.Text("CoinMark", coin.Object(), Box::Fill(), "U", 16, Style::goldInk,
               HorizontalAlignment::Center);
    Engine::UI::Label& label =
        build.Text("normalCurrencyTexts", chip.Object(), Box::Inset(48, 16, 0, 0), "UC0",
                   Style::bodySize, Style::gold, HorizontalAlignment::Left);
    // A wallet of many digits shrinks to the chip.
    label.SetSmallestFontSize(Style::bodySize / 2);
    // Each chip adds its own label here, so the list grows by one for every screen made; "UC0" is
    // just the text it starts with.
    context.currencyUI.normalCurrencyTexts.Add(&label);
    return label;
}

ScreenFrame MakeScreen(InterfaceContext& context, const std::string& name,
                       const ScreenOptions& options) {
    SceneBuilder& build = context.build;
    ScreenFrame frame;
    Engine::UI::Image& background =
        build.Picture(name, context.canvas, Box::Fill(), Style::background);
    frame.root = &background.Object();

    Engine::UI::RoundedRect& bar =
        build.Panel("Header", *frame.root, Box::Top(Style::headerHeight), Style::header, 0);
    frame.header = &bar.Object();
    build.Picture("HeaderLine", bar.Object(), Box::Bottom(1), Style::line).catchesPointer = false;
    if (!options.backName.empty()) {
        // The caption is a bare arrow, so the button is given a name in words through
        // AccessibleName.
        build
            .MakeButton(options.backName, bar.Object(),
                        Box::Pin({0, 0.5f}, {64, 56}, {Style::margin, 0}), "\u2190",
                        ButtonKind::Quiet, options.back)
            .Object()
            .AddComponent<Engine::UI::AccessibleName>()
            .key = "common.back";
    }
    MakeWalletChip(context, bar.Object(), Box::Pin({1, 0.5f}, {196, 52}, {-Style::margin, 0}));

    // With a back button the title starts past it: the margin, the button's width of 64 and a gap
    // of 20.
    const float left = options.backName.empty() ? Style::margin : Style::margin + 64 + 20;
    // The title is a child of the root, not of the bar, because its portrait box may lie below the
    // bar.
    frame.title = &build.Text(options.titleName, *frame.root, Box::Top(Style::headerHeight),
                              options.title, Style::titleSize, Style::text,
                              options.backName.empty() ? HorizontalAlignment::Left
                                                       : HorizontalAlignment::Center);
    // A title with a long name in it shrinks to the bar.
    frame.title->SetSmallestFontSize(Style::titleSize / 2);
    // The 240 on the right keeps the title clear of the wallet chip: 196 for the chip and 44 for
    // the margin and gap beside it.
    Box titleLandscape = Box::Top(Style::headerHeight, 0, left, 240);
    // The option reserves space at the bottom; the navigation itself is not built here.
    const float bottom = options.navigation ? Style::navigationHeight : 0;
    Box bodyLandscape = Box::Inset(0, 0, Style::headerHeight, bottom);
    Box titlePortrait = titleLandscape;
    Box bodyPortrait = bodyLandscape;
    if (options.longTitle) {
        // In portrait the title takes a row of its own under the bar.
        titlePortrait =
            Box::Top(Style::titleRowHeight, Style::headerHeight, Style::margin, Style::margin);
        // The body moves down by the same row height the title takes, so the two do not overlap.
        bodyPortrait = Box::Inset(0, 0, Style::headerHeight + Style::titleRowHeight, bottom);
    }
    // The box passed to Text above is provisional: the layout replaces it when it is applied.
    auto& titleLayout = frame.title->Object().AddComponent<OrientationLayout>();
    titleLayout.landscape = titleLandscape;
    titleLayout.portrait = titlePortrait;

    frame.body = &build.Element("Body", *frame.root, bodyLandscape);
    auto& bodyLayout = frame.body->AddComponent<OrientationLayout>();
    bodyLayout.landscape = bodyLandscape;
    bodyLayout.portrait = bodyPortrait;

    UI entry;
    entry.uiGameObject = frame.root;
    // Screens are appended in the order they are made, so reordering MakeScreen calls changes
    // their positions in this list.
    context.mainUIManager.uiObjects.Add(entry);
    frame.root->SetActive(false);
    return frame;
}

Dialog MakeDialog(InterfaceContext& context, const std::string& name, SceneObject& parent,
                  TextKey heading, TextKey message) {
    SceneBuilder& build = context.build;
    Dialog dialog;
    Engine::UI::Image& dim = build.Picture(name, parent, Box::Fill(), Style::dim);
    // The dimming picture fills the parent and is marked as an overlay; the card is its child, so
    // activating or hiding the root covers both.
    Engine::UI::Placement::Of(dim.Object())->overlay = true;
    dialog.root = &dim.Object();
    Engine::UI::RoundedRect& card = build.Panel(
        "DialogCard", dim.Object(), Box::Pin({0.5f, 0.5f}, {560, 300}), Style::surface, 20);
    dialog.card = &card.Object();
    Engine::UI::RoundedRect& accent =
        build.Panel("DialogAccent", card.Object(), Box::Top(6, 0, 40, 40), Style::gold, 3);
    accent.catchesPointer = false;
    build.Text("DialogHeading", card.Object(), Box::Top(56, 26, 28, 28), heading,
               Style::headingSize, Style::text, HorizontalAlignment::Center);
    // On the card of 300 the message runs from 86, just under the heading that ends at 82, to 108
    // above the bottom edge. That leaves 106 for the text and keeps it off a button row that
    // reaches up to 96.
    Engine::UI::Label& body = build.Text(
        "DialogMessage", card.Object(), Box::Inset(36, 36, 86, 108), message, Style::bodySize,
        Style::muted, HorizontalAlignment::Center, VerticalAlignment::Top);
    body.SetWrap(true);
    dialog.message = &body;
    dialog.root->SetActive(false);
    return dialog;
}

namespace {

// The two buttons of a dialog's last row: left and right halves.
Box DialogButton(int column) {
    // Both vertical anchors are on the card's bottom edge, so -96 lifts the top of the button 96
    // above it and 24 lifts its bottom: 72 tall. On a card 560 wide the columns span 28 to 270 and
    // 290 to 532, with 20 between them.
    return column == 0 ? Box::Area({0, 0}, {0.5f, 0}, 28, 10, -96, 24)
                       : Box::Area({0.5f, 0}, {1, 0}, 10, 28, -96, 24);
}

} // namespace

ConfirmDialog MakeConfirmDialog(InterfaceContext& context, const std::string& name,
                                SceneObject& parent, TextKey heading, TextKey message,
                                const ConfirmButtons& buttons) {
    ConfirmDialog made{MakeDialog(context, name, parent, heading, message)};
    // Neither button gets a handler here, so clicking them does nothing, not even close the
    // dialog, until the caller adds one to each.
    made.cancel = &context.build.MakeButton(buttons.cancelName, *made.dialog.card, DialogButton(0),
                                            buttons.cancelCaption, ButtonKind::Secondary);
    made.confirm =
        &context.build.MakeButton(buttons.confirmName, *made.dialog.card, DialogButton(1),
                                  buttons.confirmCaption, buttons.confirmKind);
    return made;
}

InspectionPanels MakeInspectionPanels(InterfaceContext& context, SceneObject& body,
                                      const std::string& art) {
    SceneBuilder& build = context.build;
    const float m = Style::margin;
    InspectionPanels panels;
    // The empty box is a placeholder; the layout's two boxes place the panel.
    Engine::UI::RoundedRect& artPanel = build.Panel(art, body, Box{}, Engine::Color::White(), 22);
    artPanel.catchesPointer = false;
    auto& artLayout = artPanel.Object().AddComponent<OrientationLayout>();
    // Side by side in landscape, stacked in portrait with the art in the upper 53 percent and the
    // details in the lower 47. Each panel keeps half a margin on the shared edge, so the gap
    // between them equals one full margin. The 0.47 must match in both portrait boxes.
    artLayout.landscape = Box::Area({0, 0}, {0.5f, 1}, m, m / 2, m, m);
    artLayout.portrait = Box::Area({0, 0.47f}, {1, 1}, m, m, m, m / 2);
    panels.art = &artPanel.Object();
    Engine::UI::RoundedRect& details = build.Panel("Details", body, Box{}, Style::surface, 22);
    auto& detailsLayout = details.Object().AddComponent<OrientationLayout>();
    detailsLayout.landscape = Box::Area({0.5f, 0}, {1, 1}, m / 2, m, m, m);
    detailsLayout.portrait = Box::Area({0, 0}, {1, 0.47f}, m, m, m / 2, m);
    panels.details = &details.Object();
    return panels;
}

FramedIcon MakeFramedIcon(InterfaceContext& context, SceneObject& art, const std::string& frameName,
                          const std::string& iconName) {
    SceneBuilder& build = context.build;
    FramedIcon framed;
    framed.frame = &build.Panel(frameName, art, Box::Pin({0.5f, 0.5f}, {300, 300}),
                                Style::Hex(0x10141D, 0.92f), 26);
    framed.frame->catchesPointer = false;
    // The icon is centred in the frame, so 256 inside 300 leaves a border of 22 on each side.
    framed.icon = &build.Picture(iconName, framed.frame->Object(),
                                 Box::Pin({0.5f, 0.5f}, {256, 256}), Engine::Color::White());
    framed.icon->catchesPointer = false;
    return framed;
}

// Stacks a caption over its value, with `from` measured from the top of `details`. For `from` 20
// and a value size of 30 the caption spans 20 to 46 and the value 48 to 94, so the next detail
// must start at 94 or lower down. The value's label is returned for later updates; the caption's
// is not.
Engine::UI::Label& MakeDetail(InterfaceContext& context, SceneObject& details, float from,
                              TextKey caption, const std::string& valueName,
                              const std::string& value, float valueSize,
                              const Engine::Color& valueColor) {
    SceneBuilder& build = context.build;
    build.Text(valueName + " Caption", details, Box::Top(26, from, 32, 32), caption,
               Style::captionSize, Style::muted);
    return build.Text(valueName, details, Box::Top(valueSize + 16, from + 28, 32, 32), value,
                      valueSize, valueColor);
}
