#pragma once

#include <memory>
#include <string>

namespace Engine::Draw {

class Texture;

// Reads an image file into a texture; the backend's image library implements it.
class ImageLoader {
public:
    virtual ~ImageLoader() = default;
    // nullptr when the file cannot be read; the reason goes to the log.
    virtual std::shared_ptr<Texture> Load(const std::string& file) = 0;
};

} // namespace Engine::Draw
