/*
 * Finds a sprite's texture by file name, loading it on the first request and answering from the
 * map afterwards, failures included. A new loader or folder empties the map, since the same name
 * may then mean another image.
 */
#include "engine/draw/TextureLibrary.h"

#include "engine/draw/ImageLoader.h"
#include "engine/draw/Texture.h"

namespace Engine::Draw {

TextureLibrary::TextureLibrary() = default;
TextureLibrary::~TextureLibrary() = default;
TextureLibrary::TextureLibrary(TextureLibrary&&) noexcept = default;
TextureLibrary& TextureLibrary::operator=(TextureLibrary&&) noexcept = default;

void TextureLibrary::SetLoader(std::shared_ptr<ImageLoader> value) {
    loader = std::move(value);
    textures.clear();
}

void TextureLibrary::SetFolder(std::string value) {
    folder = std::move(value);
    textures.clear();
}

// The library keeps ownership; callers should not hold the bare pointer across a change of loader
// or folder.
const Texture* TextureLibrary::Get(const Sprite* sprite) {
    if (sprite == nullptr || sprite->file.empty() || !loader) {
        return nullptr;
    }
    auto found = textures.find(sprite->file);
    // The key is the name as the sprite gives it, without the folder.
    if (found == textures.end()) {
        std::string path = sprite->file;
        if (!folder.empty() && path.front() != '/') {
            path = folder + "/" + path;
        }
        // A failed file is remembered as nullptr so it is not read again every frame.
        found = textures.emplace(sprite->file, loader->Load(path)).first;
    }
    return found->second.get();
}

} // namespace Engine::Draw
