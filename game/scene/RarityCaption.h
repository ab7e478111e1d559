#pragma once

#include "engine/ui/Label.h"
#include "game/data/Rarity.h"

#include <memory>

// Makes `label` show the rarity's name in the language the texts are shown in (Rarity::NameIn),
// at once and again whenever the language changes, as a label made with a TextKey follows it.
void ShowRarityName(Engine::UI::Label& label, std::shared_ptr<const Rarity> rarity);
