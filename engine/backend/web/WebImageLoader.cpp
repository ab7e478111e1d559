#include "engine/backend/web/WebImageLoader.h"

#include "engine/backend/web/WebLaterFiles.h"
#include "engine/backend/web/WebPage.h"
#include "engine/draw/ImageSize.h"
#include "engine/draw/Texture.h"

#include <cstring>
#include <emscripten.h>
#include <functional>
#include <map>
#include <string>
#include <vector>

// In WebLibrary.js: the size the page lists for an image (to size[0] and size[1]), and the
// start of its decoding, which ends in engine_image_decoded.
extern "C" int engine_image_size(const char* path, int* size);
extern "C" void engine_image_decode(const char* path);

namespace {

using Decoded = std::function<void(const std::string& path, const std::uint8_t* pixels, int width,
                                   int height, const std::string& error)>;

// The page calls a plain C function that knows no loader, so the loaders are reached through this
// list. Each listener gets every decoded image and ignores files it is not waiting for.
std::vector<Decoded>& DecodeListeners() {
    static std::vector<Decoded> listeners;
    return listeners;
}

} // namespace

// Called from the page with the decoded pixels (RGBA, not premultiplied, rows from the top), or
// with no pixels and why.
extern "C" EMSCRIPTEN_KEEPALIVE void engine_image_decoded(const char* path,
                                                          const std::uint8_t* pixels, int width,
                                                          int height, const char* error) {
    const std::string decoded(path);
    for (const auto& listener : DecodeListeners()) {
        listener(decoded, pixels, width, height, error);
    }
}

namespace Engine::Web {

struct WebImageLoader::State {
    Log log;
    // The stand-ins handed out, by file, until the page has decoded it.
    std::map<std::string, std::weak_ptr<Draw::Texture>> waiting;

    void Arrived(const std::string& file) {
        if (waiting.count(file) != 0) {
            engine_image_decode(file.c_str());
        }
    }

    void Decoded(const std::string& file, const std::uint8_t* pixels, int width, int height,
                 const std::string& error) {
        auto found = waiting.find(file);
        if (found == waiting.end()) {
            return;
        }
        // The lock keeps the texture alive during the copy; null means nobody holds it any more,
        // and the pixels are dropped. The entry is erased before the checks, so a failed image
        // does not stay listed as waiting.
        std::shared_ptr<Draw::Texture> standIn = found->second.lock();
        waiting.erase(found);
        if (standIn == nullptr) {
            return;
        }
        if (pixels == nullptr) {
            log.Write("Cannot read the image " + file + ": " + error);
            return;
        }
        if (width != standIn->Width() || height != standIn->Height()) {
            log.Write("The image " + file + " is another size than the page lists");
            return;
        }
        std::vector<std::uint8_t>& target = standIn->MutablePixels();
        std::memcpy(target.data(), pixels, target.size());
        standIn->Touch();
        WakeMainLoop();
    }
};

namespace {
// A faint plate where the image will be.
constexpr std::uint8_t standInShade = 255;
// About 8 percent opaque (20 of 255).
constexpr std::uint8_t standInAlpha = 20;
} // namespace

WebImageLoader::WebImageLoader(Log log) : state(std::make_shared<State>()) {
    state->log = std::move(log);
    // The callbacks hold the State themselves, not the loader, so they stay valid after the loader
    // is destroyed.
    OnFileArrived([state = state](const std::string& path) { state->Arrived(path); });
    DecodeListeners().push_back([state = state](const std::string& path, const std::uint8_t* pixels,
                                          int width, int height, const std::string& error) {
        state->Decoded(path, pixels, width, height, error);
    });
}

std::shared_ptr<Draw::Texture> WebImageLoader::Load(const std::string& file) {
    AwaitedFile awaited;
    // An awaited file brings its own size, and the page's list is asked only for the others.
    const bool onItsWay = IsAwaited(file, &awaited);
    int size[2] = {awaited.width, awaited.height};
    if (!onItsWay && engine_image_size(file.c_str(), size) == 0) {
        state->log.Write("Cannot read the image " + file + ": the page lists no such image");
        return nullptr;
    }
    // Checked before the casts below, which would turn a negative size into a huge unsigned one.
    if (size[0] <= 0 || size[1] <= 0) {
        state->log.Write("Cannot read the image " + file + ": the page lists it without a size");
        return nullptr;
    }
    // No stand-in the size of an image that would be refused.
    const std::string refusal = Draw::ImageSizeRefusal(
        {static_cast<std::uint32_t>(size[0]), static_cast<std::uint32_t>(size[1])});
    if (!refusal.empty()) {
        state->log.Write("The image " + file + " is not shown: " + refusal + ".");
        return nullptr;
    }
    auto standIn = std::make_shared<Draw::Texture>(size[0], size[1], file);
    std::vector<std::uint8_t>& pixels = standIn->MutablePixels();
    for (std::size_t at = 0; at + 3 < pixels.size(); at += 4) {
        pixels[at] = pixels[at + 1] = pixels[at + 2] = standInShade;
        pixels[at + 3] = standInAlpha;
    }
    standIn->Touch();
    // Registered before decoding is asked for, so the answer finds it however soon it comes. The
    // map holds it weakly and does not keep an unused image alive.
    state->waiting[file] = standIn;
    if (!onItsWay) {
        engine_image_decode(file.c_str());
    }
    return standIn;
}

} // namespace Engine::Web
