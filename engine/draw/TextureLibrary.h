#pragma once

#include "engine/core/Sprite.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace Engine::Draw {

class ImageLoader;
class Texture;

// The textures of sprites, each file read once. Without a loader (unit tests) no sprite has a
// texture and images draw their colour alone.
class TextureLibrary {
public:
    TextureLibrary();
    ~TextureLibrary();
    TextureLibrary(TextureLibrary&&) noexcept;
    TextureLibrary& operator=(TextureLibrary&&) noexcept;

    void SetLoader(std::shared_ptr<ImageLoader> loader);
    // Every file is looked up relative to this folder unless its path is absolute.
    void SetFolder(std::string folder);
    // The sprite's texture, or nullptr when there is no sprite, no loader or the file fails.
    const Texture* Get(const Sprite* sprite);

private:
    std::shared_ptr<ImageLoader> loader;
    std::string folder;
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures;
};

} // namespace Engine::Draw
