#pragma once

#include "engine/core/Log.h"
#include "engine/draw/ImageLoader.h"

#include <memory>

namespace Engine::Web {

// Images through the browser's own decoders (the page's createImageBitmap, read back as
// decoded): an image is a plain stand-in of its size at first (a faint plate), and takes the
// image's pixels once the page has decoded its file, a task or two later; an image whose file
// the page still awaits (WebLaterFiles.h) is decoded once the file arrives. The size comes from
// the page's list of files, which gives every image's.
class WebImageLoader : public Draw::ImageLoader {
public:
    // An image the page lists no size for, or that cannot be decoded, or that decodes at
    // another size than listed, is written to `log` and stays a plate (nullptr for the first).
    explicit WebImageLoader(Log log);

    std::shared_ptr<Draw::Texture> Load(const std::string& file) override;

    struct State;

private:
    std::shared_ptr<State> state;
};

} // namespace Engine::Web
