/*
 * Plays the reel's tick when a card begins contact with an object tagged Selector; other contacts
 * are ignored.
 */
#include "game/opening/ThisSkinGame.h"

#include "engine/core/SceneObject.h"
#include "engine/physics2d/TriggerCollider.h"
#include "game/audio/AudioManager.h"

void ThisSkinGame::ContactBegan(Engine::Physics2D::TriggerCollider& other) {
    if (other.Object().Tag() == "Selector") {
        static const std::string tick = "GameScroll";
        AudioManager::instance->PlaySound(tick);
    }
}
