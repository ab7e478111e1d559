/*
 * Builds the store as two offer cards, a rewarded one and one that removes advertisements, on a
 * screen whose back button leads to the main menu. MakeOffer turns an Offer's names and texts into
 * a card and hands back pointers to the parts its caller may still need. BuildStoreScreen drops
 * them for the first card. For the second it gives the button to StoreUI and adds a RemovedAdsText
 * for each of the four labels, so that each carries two text keys.
 */
#include "engine/ui/Placement.h"
#include "engine/ui/TranslatedText.h"
#include "game/scene/ControlFeedback.h"
#include "game/scene/GameScene.h"
#include "game/scene/OrientationLayout.h"
#include "game/scene/SceneInterface.h"
#include "game/scene/SceneStyle.h"
#include "game/ui/RemovedAdsText.h"
#include "game/ui/ScreenIndex.h"
#include "game/ui/StoreUI.h"
#include "game/widgets/UIManager.h"

using Engine::SceneObject;
using Engine::Draw::HorizontalAlignment;
using Engine::Draw::VerticalAlignment;
namespace Style = SceneStyle;

namespace {

// Filled by position in BuildStoreScreen: glyph, heading and description share a type, so swapping
// two of them still compiles and puts the texts in the wrong places.
struct Offer {
    const char* name;
    TextKey glyph;
    TextKey heading;
    TextKey description;
    const char* buttonName;
    TextKey buttonCaption;
    ButtonKind kind;
};

// An offer card's button and its texts.
struct OfferCard {
    Engine::UI::Button* button = nullptr;
    Engine::UI::Label* glyph = nullptr;
    Engine::UI::Label* heading = nullptr;
    Engine::UI::Label* description = nullptr;
    Engine::UI::Label* caption = nullptr;
};

OfferCard MakeOffer(InterfaceContext& context, SceneObject& parent, const Offer& offer,
                    const Box& landscape, const Box& portrait) {
    SceneBuilder& build = context.build;
    Engine::UI::RoundedRect& card = build.Panel(offer.name, parent, landscape, Style::surface, 22);
    card.catchesPointer = false;
    auto& layout = card.Object().AddComponent<OrientationLayout>();
    layout.landscape = landscape;
    layout.portrait = portrait;
    build.Picture("Accent", card.Object(), Box::Top(5, 0, 48, 48), Style::gold).catchesPointer =
        false;
    Engine::UI::RoundedRect& badge = build.Panel(
        "Badge", card.Object(), Box::Pin({0, 1}, {84, 84}, {32, -34}), Style::raised, 42);
    badge.catchesPointer = false;
    OfferCard made;
    made.glyph = &build.Text("Glyph", badge.Object(), Box::Fill(), offer.glyph, 40, Style::gold,
                             HorizontalAlignment::Center);
    made.heading = &build.Text("Heading", card.Object(), Box::Top(40, 40, 136, 32), offer.heading,
                               Style::headingSize, Style::text);
    // In a card 300 tall the text gets 300 - 86 - 104 = 110. It starts 6 under the heading, which
    // ends at 80, and stops 10 above the button, whose top is 28 + 66 = 94 from the bottom.
    made.description = &build.Text("Description", card.Object(), Box::Inset(136, 32, 86, 104),
                                   offer.description, Style::bodySize, Style::muted,
                                   HorizontalAlignment::Left, VerticalAlignment::Top);
    made.description->SetWrap(true);
    made.button = &build.MakeButton(offer.buttonName, card.Object(), Box::Bottom(66, 28, 32, 32),
                                    offer.buttonCaption, offer.kind);
    // MakeButton returns the button alone, so the caption is reached through the button's
    // ControlFeedback, which has to be there.
    made.caption = made.button->Object().GetComponent<ControlFeedback>()->caption.Get();
    return made;
}

} // namespace

void BuildStoreScreen(InterfaceContext& context) {
    UIManager& main = context.mainUIManager;
    ScreenOptions options;
    options.title = TextKey{"store.title"};
    options.backName = "ChangeUI(0)";
    options.back = SwitchTo(main, Screen::mainMenu);
    ScreenFrame frame = MakeScreen(context, "StoreScreen", options);
    const float m = Style::margin;

    // Heights run upwards from 0 to 1. In landscape both edges are anchored at mid-height and the
    // insets of -150 push them apart to 300; in portrait the card hangs from the top, from m down
    // to m + 300.
    MakeOffer(context, *frame.body,
              {"RewardedOffer", TextKey{"store.free_uc.mark"}, TextKey{"store.free_uc"},
               TextKey{"store.free_uc.description"}, "ShowRewardedAds",
               TextKey{"store.free_uc.button"}, ButtonKind::Primary},
              Box::Area({0, 0.5f}, {0.5f, 0.5f}, m, m / 2, -150, -150),
              Box::Area({0, 1}, {1, 1}, m, m, m, -(m + 300)));
    const Offer removeOffer{"RemoveAdsOffer",
                            TextKey{"store.remove_ads.mark"},
                            TextKey{"store.remove_ads"},
                            TextKey{"store.remove_ads.description"},
                            "removedAdvertisementsButton",
                            TextKey{"store.remove_ads.button"},
                            ButtonKind::Secondary};
    // In portrait this card starts at 2 * m + 300, one margin under the first; a change of the
    // card height has to reach both calls.
    const OfferCard removeAds = MakeOffer(
        context, *frame.body, removeOffer, Box::Area({0.5f, 0.5f}, {1, 0.5f}, m / 2, m, -150, -150),
        Box::Area({0, 1}, {1, 1}, m, m, 2 * m + 300, -(2 * m + 600)));
    auto& store =
        context.build.GetScene().CreateObject("StoreUI", frame.root).AddComponent<StoreUI>();
    store.removedAdvertisementsButton = removeAds.button;

    // Once bought, the offer thanks the player instead of selling again.
    SceneObject& offer = *removeAds.button->Object().Parent();
    // Each label is paired with its key while advertisements are shown, then its key once they are
    // removed.
    const std::pair<Engine::UI::Label*, std::pair<TextKey, TextKey>> texts[] = {
        {removeAds.glyph, {removeOffer.glyph, TextKey{"store.ads_off.mark"}}},
        {removeAds.heading, {removeOffer.heading, TextKey{"store.ads_off"}}},
        {removeAds.description, {removeOffer.description, TextKey{"store.ads_off.description"}}},
        {removeAds.caption, {removeOffer.buttonCaption, TextKey{"store.ads_off.button"}}},
    };
    for (const auto& [label, text] : texts) {
        // The four components sit together on the card, each pointing at the TranslatedText of its
        // own label.
        auto& follow = offer.AddComponent<RemovedAdsText>();
        follow.text = label->Object().GetComponent<Engine::UI::TranslatedText>();
        follow.withAdvertisements = text.first.key;
        follow.advertisementsRemoved = text.second.key;
    }
}
