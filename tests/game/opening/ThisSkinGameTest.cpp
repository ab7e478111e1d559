/*
 * Slides a reel card across three trigger colliders and counts the ticks heard. The scene plays
 * into a recording audio backend, so a contact shows up as a recorded play, which the test counts
 * after a pass to the right and again after a pass back.
 */
#include "game/opening/ThisSkinGame.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Scene.h"
#include "engine/physics2d/TriggerCollider.h"
#include "game/audio/AudioManager.h"
#include "tests/engine/TestScene.h"
#include "tests/engine/audio/TestClips.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using Engine::SceneObject;

// A reel card slides over three obstacles: the selector, one tagged "selector" in lower case,
// and one named "Selector" without the tag. Only the tag "Selector" ticks.
TEST(ThisSkinGame, OnlyAContactWithTheSelectorTagTicks) {
    auto backend = std::make_shared<Engine::RecordingAudioBackend>();
    EngineTest::TestScene scene{backend};
    auto& audio = scene.CreateObject("AudioManager").AddComponent<AudioManager>();
    // The second sound is there so that a wrong choice could be played and recorded too, and would
    // then fail the source check below.
    for (const char* name : {"GameScroll", "UIClick"}) {
        auto sound = std::make_shared<Sound>();
        sound->soundName = name;
        sound->audioClip = SilentClip(name, 0.05);
        sound->volume = 1;
        sound->pitch = 1;
        audio.sounds.Add(sound);
    }
    audio.soundOn = true;

    // The obstacles stand 10 apart and the card is 2.5 wide, so it touches at most one at a time.
    auto obstacle = [&](const std::string& name, const std::string& tag, float x) {
        SceneObject& object = scene.CreateObject(name);
        object.SetTag(tag);
        object.SetWorldPosition({x, 0, 0});
        object.AddComponent<Engine::Physics2D::TriggerCollider>().size = {0.05f, 4};
    };
    obstacle("Selector", "Selector", 0);
    obstacle("Lower", "selector", 10);
    obstacle("Selector", "", 20);

    SceneObject& card = scene.CreateObject("Skin Game_Prefab");
    card.AddComponent<Engine::Physics2D::TriggerCollider>().size = {2.5f, 3.2f};
    card.AddComponent<ThisSkinGame>();
    card.SetWorldPosition({-5, 0, 0});
    scene.Start();
    scene.Frame();

    // The recorded plays are not cleared between the passes, so the count runs on: 1 after the
    // first, 2 after the second.
    auto ticks = [&] {
        int count = 0;
        for (const auto& play : backend->Plays()) {
            EXPECT_EQ(play.source, "GameScroll");
            ++count;
        }
        return count;
    };
    // A step of 0.25 is far below the card's width of 2.5, so no contact can fall between two
    // frames.
    for (float x = -5; x <= 25; x += 0.25f) {
        card.SetWorldPosition({x, 0, 0});
        scene.Frame();
    }
    EXPECT_EQ(ticks(), 1);
    // Back again: a new contact, a new tick.
    for (float x = 25; x >= -5; x -= 0.25f) {
        card.SetWorldPosition({x, 0, 0});
        scene.Frame();
    }
    EXPECT_EQ(ticks(), 2);
}

} // namespace
