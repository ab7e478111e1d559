#pragma once

namespace Engine {
class Scene;
}

// The small window into the running game that the browser tests use (through the page's
// window.caseroll): where an object is drawn, what a label shows, the checks of the headless
// scripts. Exported to JavaScript as C functions; nothing in the game calls them.
void SetHookedScene(Engine::Scene* scene);
