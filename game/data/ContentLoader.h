#pragma once

#include "game/data/AuthoredContent.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class AudioClip;
}
namespace Engine::Draw {
class Font;
class ImageLoader;
class TextureLibrary;
} // namespace Engine::Draw

// The one reader of the content folder: its documents (catalog.json, links.json,
// advertising.json), the sound and music files the catalog names, the typeface in fonts/ and the
// icons. Every failure is a ContentError that names the file, and the entry when there is one.

// Reads `catalog.json`, `links.json`, (when there is one) `advertising.json` and (when there is a
// `languages/` folder, which the game needs and the command-line tools do not) the message
// catalogs; returns nothing half-made. Warnings go to `log`.
AuthoredContent LoadAuthoredContent(const std::filesystem::path& folder, const Engine::Log& log);
// The same in steps of a document or a catalog each, for a caller that does other work in
// between: `content` fills in as they run, and is half-made when a step throws.
Engine::Steps LoadAuthoredContentInSteps(std::filesystem::path folder, const Engine::Log& log,
                                         AuthoredContent& content);
// The message catalogs, every `languages/*.po`: `languages/en.po` must be there, and no two may
// be of one language. English comes first, then the others by tag.
std::vector<Engine::Text::MessageCatalog> LoadMessageCatalogs(const std::filesystem::path& folder);
// The same in steps of a catalog each, into `catalogs`.
Engine::Steps LoadMessageCatalogsInSteps(std::filesystem::path folder,
                                         std::vector<Engine::Text::MessageCatalog>& catalogs);
// `links.json` alone.
AppLinks LoadAppLinks(const std::filesystem::path& folder);
// `advertising.json` alone. A folder without one has no advertising network: no placement ever
// gets ready.
AdvertisingSettings LoadAdvertisingSettings(const std::filesystem::path& folder);

// Reads a sound or music file into a clip.
using AudioClipReader =
    std::function<std::shared_ptr<const Engine::AudioClip>(const std::filesystem::path&)>;

// What the scene draws and plays with beyond the documents.
struct SceneResources {
    // The typeface of every label (DejaVu Sans from content/fonts/, through the platform's glyph
    // library); without one the labels hold their text but draw nothing.
    std::shared_ptr<Engine::Draw::Font> font;
    // Reads a sound or music file; Engine::LoadAudioClip when empty. A run that builds many
    // scenes (the tests) can hand out clips it has read before.
    AudioClipReader loadAudioClip;
};

// How the platform reads the typeface and the images.
struct ContentReaders {
    // A font over a regular and an italic face; nullptr (and a log line) when a file cannot be
    // opened.
    std::function<std::shared_ptr<Engine::Draw::Font>(const std::string& regularFile,
                                                      const std::string& italicFile)>
        font;
    std::shared_ptr<Engine::Draw::ImageLoader> images;
};

// The typeface of every label (DejaVu Sans and its oblique face from fonts/), and the images,
// which `textures` (the platform's library) loads from the folder on first use.
SceneResources LoadContentResources(const std::filesystem::path& folder,
                                    const ContentReaders& readers,
                                    Engine::Draw::TextureLibrary& textures);

// The clips of the catalog's sounds and playlist, index for index; a file named twice is read
// once.
struct ContentAudio {
    std::vector<std::shared_ptr<const Engine::AudioClip>> sounds;
    std::vector<std::shared_ptr<const Engine::AudioClip>> playlist;
};
ContentAudio LoadContentAudio(const AuthoredContent& content, const AudioClipReader& read = {});

// The window's icon, `icons/app.png`, when the folder has one.
std::optional<std::filesystem::path> AppIconFile(const std::filesystem::path& folder);
