#pragma once

#include <memory>
#include <string>

namespace Engine {

// An image asset, referenced by the file it comes from; the drawing layer attaches the pixels.
struct Sprite {
    std::string file;
};

using SpriteRef = std::shared_ptr<const Sprite>;

} // namespace Engine
