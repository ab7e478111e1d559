#pragma once

#include "engine/core/Log.h"
#include "engine/draw/ImageLoader.h"

#include <memory>

namespace Engine::Web {

// Images that may arrive after the start (WebLaterFiles.h). An image the page still awaits is a
// plain stand-in of its size at first, and takes the image's pixels once its file arrives; every
// other file goes to `files` (SDL's image loader) at once.
class WebImageLoader : public Draw::ImageLoader {
public:
    // An image that arrives at another size than announced is written to `log`.
    WebImageLoader(std::shared_ptr<Draw::ImageLoader> files, Log log);

    std::shared_ptr<Draw::Texture> Load(const std::string& file) override;

    struct State;

private:
    std::shared_ptr<State> state;
};

} // namespace Engine::Web
