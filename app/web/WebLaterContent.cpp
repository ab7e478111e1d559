/*
 * Puts sounds, music and message catalogs into a game that is already running, as the browser
 * delivers their files. An audio file goes through a check that the content uses it, is loaded,
 * then decoded in pieces between frames, and reaches the audio manager only when decoding has
 * ended. A catalog is parsed in one go and swapped into the scene's texts. A file that fails on
 * the way is logged, and what stood in its place stays.
 */
#include "app/web/WebLaterContent.h"

#include "engine/audio/AudioSource.h"
#include "engine/backend/web/WebLaterFiles.h"
#include "engine/backend/web/WebPage.h"
#include "engine/core/Scene.h"
#include "engine/files/FileError.h"
#include "engine/files/Files.h"
#include "engine/platform/Platform.h"
#include "engine/text/MessageCatalog.h"
#include "engine/ui/TranslatedText.h"
#include "game/audio/AudioManager.h"
#include "game/data/ContentLoader.h"

#include <algorithm>
#include <string>
#include <vector>

std::shared_ptr<const Engine::AudioClip> NoAudioClipYet(const std::filesystem::path&) {
    return nullptr;
}

namespace {

// Frames of a track decoded at a time between the page's frames: about a tenth of a second of
// music, a millisecond or two of a phone's time.
constexpr std::size_t framesPerPiece = 4096;

// Paths are compared element by element, without asking the file system: with the folder
// "/content", the track "a.ogg" matches "/content/a.ogg" but not "/content/./a.ogg".
bool Uses(const AuthoredContent& content, const std::filesystem::path& file) {
    for (const std::string& track : content.playlist) {
        if (content.folder / track == file) {
            return true;
        }
    }
    for (const auto& sound : content.sounds) {
        if (content.folder / sound.file == file) {
            return true;
        }
    }
    return false;
}

// The clip becomes the playlist's track or the sound that its file is.
void HandOn(const AuthoredContent& content, const std::filesystem::path& file,
            const std::shared_ptr<const Engine::AudioClip>& clip) {
    // Asked again here, because the manager may have gone in the tasks between the file's arrival
    // and its last decoded piece.
    AudioManager* audio = AudioManager::instance.Get();
    if (audio == nullptr) {
        return;
    }
    // The loops run on after a match, since one file may serve several tracks and sounds; they all
    // share the one clip.
    for (std::size_t i = 0; i < content.playlist.size(); ++i) {
        if (content.folder / content.playlist[i] == file) {
            audio->soundTracks.Set(static_cast<int>(i), clip);
        }
    }
    for (std::size_t i = 0; i < content.sounds.size(); ++i) {
        if (content.folder / content.sounds[i].file == file) {
            // The index is carried over from the content, so the manager's sounds must stand in
            // the same order and be no fewer.
            const std::shared_ptr<Sound>& sound = audio->sounds[static_cast<int>(i)];
            sound->audioClip = clip;
            if (Engine::AudioSource* source = sound->audioSource.Get()) {
                source->SetClip(clip);
            }
        }
    }
}

void Arrived(const std::shared_ptr<const AuthoredContent>& content,
             const std::filesystem::path& file, const Engine::Log& log) {
    if (AudioManager::instance.Get() == nullptr || !Uses(*content, file)) {
        return;
    }
    std::shared_ptr<const Engine::AudioClip> clip;
    try {
        clip = Engine::LoadAudioClip(file);
    } catch (const Engine::AudioClipError& error) {
        log.Write(error.what());
        return;
    }
    // A track is decoded in pieces before it plays: decoded whole where it is first played, it
    // would hold the page for seconds.
    Engine::Web::RunInPieces([content, file, clip, log] {
        // DecodeSome gives false while frames remain, and true from this task asks for another
        // turn: a clip of 10,000 frames needs at least three. A decoding error ends the turns
        // without handing the clip on.
        try {
            if (!clip->DecodeSome(framesPerPiece)) {
                return true;
            }
        } catch (const Engine::AudioClipError& error) {
            log.Write(error.what());
            return false;
        }
        HandOn(*content, file, clip);
        return false;
    });
}

} // namespace

void PlayMusicAsItArrives(std::shared_ptr<const AuthoredContent> content, const Engine::Log& log) {
    std::vector<std::filesystem::path> here;
    for (const std::string& track : content->playlist) {
        here.push_back(content->folder / track);
    }
    for (const auto& sound : content->sounds) {
        here.push_back(content->folder / sound.file);
    }
    // Sorting brings equal paths together, as unique drops only neighbours; a file named by two
    // sounds is then loaded and decoded once.
    std::sort(here.begin(), here.end());
    here.erase(std::unique(here.begin(), here.end()), here.end());
    for (const std::filesystem::path& file : here) {
        // A file still on its way cannot be read yet; the listener below takes it up.
        if (!Engine::Web::IsAwaited(file.string())) {
            Engine::Web::RunInPieces([content, file, log] {
                Arrived(content, file, log);
                return false;
            });
        }
    }
    // Moved only now: the tasks above needed their own copies of the pointer.
    Engine::Web::OnFileArrived([content = std::move(content), log](const std::string& path) {
        const std::filesystem::path file(path);
        // The listener also hears of icons and catalogs. The comparison is exact, so ".OGG" would
        // be passed over.
        if (file.extension() == ".ogg" || file.extension() == ".wav") {
            Arrived(content, file, log);
        }
    });
}

void ShowTextsAsTheyArrive(Engine::Scene& scene, const Engine::Log& log) {
    Engine::Web::OnFileArrived([&scene, log](const std::string& path) {
        if (std::filesystem::path(path).extension() != ".po") {
            return;
        }
        try {
            Engine::Text::MessageCatalog arrived =
                Engine::Text::MessageCatalog::Parse(Engine::Files::ReadAll(path), path);
            Engine::Text::Texts& texts = scene.GetPlatform().texts;
            // Only the language shown changes what the screen says.
            const bool shown = Engine::Text::SameLanguageTag(texts.Language(), arrived.Language());
            // Copied, like the comparison above, before the catalog is moved away, because the log
            // message needs the name afterwards.
            const std::string language = arrived.Language();
            if (!texts.ReplaceCatalog(std::move(arrived))) {
                log.Write(path + ": the language " + language +
                          " is none of those the game started with");
            } else if (shown) {
                Engine::UI::RefreshTranslatedTexts(scene.TreeRoot());
            }
        } catch (const Engine::Text::MessageCatalogError& error) {
            log.Write(error.what());
        } catch (const Engine::FileError& error) {
            log.Write(error.what());
        }
    });
}
