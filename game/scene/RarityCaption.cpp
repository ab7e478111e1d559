/*
 * Gives the label's TranslatedText, added if there is none, a maker that builds the rarity's name
 * for the language the texts are in.
 */
#include "game/scene/RarityCaption.h"

#include "engine/core/SceneObject.h"
#include "engine/draw/RichText.h"
#include "engine/ui/TranslatedText.h"

void ShowRarityName(Engine::UI::Label& label, std::shared_ptr<const Rarity> rarity) {
    auto* text = label.Object().GetComponent<Engine::UI::TranslatedText>();
    if (text == nullptr) {
        text = &label.Object().AddComponent<Engine::UI::TranslatedText>();
    }
    // The maker shares ownership of the rarity, which must not be null, so it is still there when
    // the language changes.
    text->SetMaker([rarity = std::move(rarity)](const Engine::Text::Texts& texts) {
        return Engine::Draw::EscapeRichText(rarity->NameIn(texts.Language()));
    });
}
