#include "engine/ui/Label.h"
#include "tests/game/scene/ScreenTour.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using Engine::SceneObject;

// The texts of every active label under `object`.
void ShownTexts(const SceneObject& object, std::vector<std::string>& texts) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    if (const auto* label = object.GetComponent<Engine::UI::Label>();
        label != nullptr && !label->Text().empty()) {
        texts.push_back(label->Text());
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        ShownTexts(object.Child(i), texts);
    }
}

// Wherever a screen shows a rarity, it shows the rarity's name in the language chosen, at once
// (the language is changed on screens built long before) and never the catalog's own name.
TEST(RarityNames, EveryScreenShowsTheNameOfTheLanguageChosen) {
    BuiltScene game(1280, 720, true);
    std::vector<TourStop> tour = ScreenTour(game);
    const std::set<std::string> wanted = {
        "case-inspection", "skin-inspection", "inventory-skin", "trade-up-rarities",
        "trade-up-filled", "trade-up-signed", "result",         "stats",
        "bulk-result"};
    for (const char* language : {"de", "uk", "en"}) {
        SCOPED_TRACE(language);
        game.built.preferencesManager->SetLanguage(language);
        std::set<std::string> seen;
        for (const TourStop& stop : tour) {
            stop.show();
            game.Frames(2, false);
            if (wanted.count(stop.name) == 0) {
                continue;
            }
            std::vector<std::string> texts;
            ShownTexts(game.scene.TreeRoot(), texts);
            for (const auto& rarity : game.content.raritys) {
                const std::string& shown = rarity->NameIn(language);
                for (const std::string& text : texts) {
                    // The name alone, or leading a text ("Common 57.14%", the odds).
                    const bool named = text == shown || text.rfind(shown + " ", 0) == 0;
                    seen.insert(named ? shown : "");
                    if (shown != rarity->rarityName) {
                        EXPECT_FALSE(text == rarity->rarityName ||
                                     text.rfind(rarity->rarityName + " ", 0) == 0)
                            << stop.name << ": \"" << text << "\" is the catalog's own name";
                    }
                }
            }
        }
        for (const auto& rarity : game.content.raritys) {
            EXPECT_TRUE(seen.count(rarity->NameIn(language)))
                << rarity->NameIn(language) << " is shown nowhere";
        }
    }
}

} // namespace
