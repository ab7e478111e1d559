#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/draw/WorldSprite.h"
#include "engine/physics2d/ContactListener.h"

// One card of the reel: its rarity strip and icon, and the tick it plays as it slides onto the
// selector.
class ThisSkinGame : public Engine::ComponentOf<ThisSkinGame>,
                     public Engine::Physics2D::ContactListener {
public:
    Engine::WeakRef<Engine::Draw::WorldSprite> skinRarity;
    Engine::WeakRef<Engine::Draw::WorldSprite> skinIcon;
    ENGINE_REFERENCES(skinRarity, skinIcon)

    void ContactBegan(Engine::Physics2D::TriggerCollider& other) override;

    // Paints the rarity strip in the rarity's colour and shows as many pips on it as the rarity's
    // place in the table (one for the first): the rarity told without its colour. The pips are
    // the strip's children.
    void ShowRarity(int rarityIndex, const Engine::Color& color);
};
