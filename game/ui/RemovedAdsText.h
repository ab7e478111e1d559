#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/TranslatedText.h"

#include <string>

// Shows the text of one key while advertisements are on and of another once the player has
// removed them, checked on every interface pass: the store's offer says thank you instead of
// selling again.
class RemovedAdsText : public Engine::ComponentOf<RemovedAdsText> {
public:
    Engine::WeakRef<Engine::UI::TranslatedText> text;
    ENGINE_REFERENCES(text)
    std::string withAdvertisements;
    std::string advertisementsRemoved;

protected:
    void OnInterfacePass() override;
};
