#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Label.h"

#include <string>

// Shows one text while advertisements are on and another once the player has removed them,
// checked on every interface pass: the store's offer says thank you instead of selling again.
class RemovedAdsText : public Engine::ComponentOf<RemovedAdsText> {
public:
    Engine::WeakRef<Engine::UI::Label> label;
    ENGINE_REFERENCES(label)
    std::string withAdvertisements;
    std::string advertisementsRemoved;

protected:
    void OnInterfacePass() override;
};
