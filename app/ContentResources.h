#pragma once

#include "game/scene/GameScene.h"

#include <filesystem>

namespace Engine {
struct Platform;
}

// What the scene draws with from the content folder: the typeface of every label (DejaVu Sans
// and its oblique face from fonts/), and the images, which the platform's texture library loads
// from the folder on first use. The same for the window and for headless runs.
SceneResources LoadContentResources(const std::filesystem::path& contentFolder,
                                    Engine::Platform& platform);
