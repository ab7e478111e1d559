/*
 * Adds the scene's systems in a set order: Input must come after the interface system, which
 * follows the pointer.
 */
#include "engine/app/SceneSystems.h"

#include "engine/ads/Advertising.h"
#include "engine/app/Input.h"
#include "engine/core/Scene.h"
#include "engine/draw/WorldView.h"
#include "engine/physics2d/ContactSystem.h"
#include "engine/ui/InterfaceSystem.h"

namespace Engine {

void AddSceneSystems(Scene& scene) {
    scene.AddSystem<Draw::WorldView>();
    scene.AddSystem<UI::InterfaceSystem>();
    scene.AddSystem<Input>();
    scene.AddSystem<Physics2D::ContactSystem>();
    scene.AddSystem<Ads::Advertising>();
}

} // namespace Engine
