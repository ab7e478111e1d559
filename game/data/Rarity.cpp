/*
 * Picks a rarity's name by the first matching language tag, falling back to the catalog's.
 */
#include "game/data/Rarity.h"

#include "engine/text/Texts.h"

const std::string& Rarity::NameIn(std::string_view language) const {
    for (const auto& [tag, name] : names) {
        if (Engine::Text::SameLanguageTag(tag, language)) {
            return name;
        }
    }
    return rarityName;
}
