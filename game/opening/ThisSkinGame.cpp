/*
 * Shows a reel card's rarity by colour and pips, and plays a tick when the card meets the
 * selector.
 */
#include "game/opening/ThisSkinGame.h"

#include "engine/core/SceneObject.h"
#include "engine/physics2d/TriggerCollider.h"
#include "game/audio/AudioManager.h"

void ThisSkinGame::ShowRarity(int rarityIndex, const Engine::Color& color) {
    Engine::Draw::WorldSprite* strip = skinRarity.Get();
    if (strip == nullptr) {
        return;
    }
    strip->color = color;
    Engine::SceneObject& pips = strip->Object();
    for (std::size_t i = 0; i < pips.ChildCount(); ++i) {
        // Each pip is set on or off, since a pooled card may still show its last rarity. Index 2
        // lights pips 0, 1 and 2.
        pips.Child(i).SetActive(static_cast<int>(i) <= rarityIndex);
    }
}

void ThisSkinGame::ContactBegan(Engine::Physics2D::TriggerCollider& other) {
    if (other.Object().Tag() == "Selector") {
        static const std::string tick = "GameScroll";
        AudioManager::instance->PlaySound(tick);
    }
}
