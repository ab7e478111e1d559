#pragma once

namespace Engine {

class Scene;

// Makes the engine's systems of a scene, in the order their stages run: the world view, the
// interface system, the input (its keys connected to the interface's keyboard focus), the 2D
// contacts, the advertising service and the audio output (the platform's backend).
void AddSceneSystems(Scene& scene);

} // namespace Engine
