#pragma once

#include "engine/core/Log.h"
#include "engine/draw/ImageLoader.h"

namespace Engine::Sdl {

// Images from SDL2_image (PNG and the other formats it reads), as 8-bit RGBA textures.
class SdlImageLoader : public Draw::ImageLoader {
public:
    // Images that cannot be read are written to `log`.
    explicit SdlImageLoader(Log log);
    ~SdlImageLoader() override;
    SdlImageLoader(const SdlImageLoader&) = delete;
    SdlImageLoader& operator=(const SdlImageLoader&) = delete;

    std::shared_ptr<Draw::Texture> Load(const std::string& file) override;

private:
    Log log;
};

} // namespace Engine::Sdl
