#include "engine/draw/TextureLibrary.h"

#include "engine/draw/ImageLoader.h"
#include "engine/draw/Texture.h"

namespace Engine::UI {

TextureLibrary::State& TextureLibrary::Shared() {
    static State state;
    return state;
}

void TextureLibrary::SetLoader(std::shared_ptr<ImageLoader> loader) {
    State& state = Shared();
    state.loader = std::move(loader);
    state.textures.clear();
}

void TextureLibrary::SetFolder(std::string folder) {
    State& state = Shared();
    state.folder = std::move(folder);
    state.textures.clear();
}

const Texture* TextureLibrary::Get(const Sprite* sprite) {
    State& state = Shared();
    if (sprite == nullptr || sprite->file.empty() || !state.loader) {
        return nullptr;
    }
    auto found = state.textures.find(sprite->file);
    if (found == state.textures.end()) {
        std::string path = sprite->file;
        if (!state.folder.empty() && path.front() != '/') {
            path = state.folder + "/" + path;
        }
        // A failed file is remembered as nullptr so it is not read again every frame.
        found = state.textures.emplace(sprite->file, state.loader->Load(path)).first;
    }
    return found->second.get();
}

void TextureLibrary::Clear() {
    Shared().textures.clear();
}

} // namespace Engine::UI
