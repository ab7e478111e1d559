#pragma once

#include "engine/core/Sprite.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace Engine::UI {

class ImageLoader;
class Texture;

// The textures of sprites, each file read once. Without a loader (unit tests) no sprite has a
// texture and images draw their colour alone.
class TextureLibrary {
public:
    static void SetLoader(std::shared_ptr<ImageLoader> loader);
    // Every file is looked up relative to this folder unless its path is absolute.
    static void SetFolder(std::string folder);
    // The sprite's texture, or nullptr when there is no sprite, no loader or the file fails.
    static const Texture* Get(const Sprite* sprite);
    static void Clear();

private:
    struct State {
        std::shared_ptr<ImageLoader> loader;
        std::string folder;
        std::unordered_map<std::string, std::shared_ptr<Texture>> textures;
    };
    static State& Shared();
};

} // namespace Engine::UI
