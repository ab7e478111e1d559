#include "engine/backend/web/WebImageLoader.h"

#include "engine/backend/web/WebLaterFiles.h"
#include "engine/draw/ImageSize.h"
#include "engine/draw/Texture.h"

#include <map>
#include <string>

namespace Engine::Web {

struct WebImageLoader::State {
    std::shared_ptr<Draw::ImageLoader> files;
    Log log;
    // The stand-ins handed out, by file, until the file arrives.
    std::map<std::string, std::weak_ptr<Draw::Texture>> waiting;

    void Arrived(const std::string& file) {
        auto found = waiting.find(file);
        if (found == waiting.end()) {
            return;
        }
        std::shared_ptr<Draw::Texture> standIn = found->second.lock();
        waiting.erase(found);
        if (standIn == nullptr) {
            return;
        }
        std::shared_ptr<Draw::Texture> loaded = files->Load(file);
        if (loaded == nullptr) {
            return;
        }
        if (loaded->Width() != standIn->Width() || loaded->Height() != standIn->Height()) {
            log.Write("The image " + file + " arrived at another size than the page announced");
            return;
        }
        standIn->MutablePixels() = loaded->Pixels();
        standIn->Touch();
    }
};

namespace {
// A faint plate where the image will be.
constexpr std::uint8_t standInShade = 255;
constexpr std::uint8_t standInAlpha = 20;
} // namespace

WebImageLoader::WebImageLoader(std::shared_ptr<Draw::ImageLoader> files, Log log)
    : state(std::make_shared<State>()) {
    state->files = std::move(files);
    state->log = std::move(log);
    OnFileArrived([state = state](const std::string& path) { state->Arrived(path); });
}

std::shared_ptr<Draw::Texture> WebImageLoader::Load(const std::string& file) {
    AwaitedFile awaited;
    if (!IsAwaited(file, &awaited) || awaited.width <= 0 || awaited.height <= 0) {
        return state->files->Load(file);
    }
    // No stand-in the size of an image that will be refused when it arrives.
    const std::string refusal = Draw::ImageSizeRefusal(
        {static_cast<std::uint32_t>(awaited.width), static_cast<std::uint32_t>(awaited.height)});
    if (!refusal.empty()) {
        state->log.Write("The image " + file + " is not shown: " + refusal + ".");
        return nullptr;
    }
    auto standIn = std::make_shared<Draw::Texture>(awaited.width, awaited.height, file);
    std::vector<std::uint8_t>& pixels = standIn->MutablePixels();
    for (std::size_t at = 0; at + 3 < pixels.size(); at += 4) {
        pixels[at] = pixels[at + 1] = pixels[at + 2] = standInShade;
        pixels[at + 3] = standInAlpha;
    }
    standIn->Touch();
    state->waiting[file] = standIn;
    return standIn;
}

} // namespace Engine::Web
