/*
 * Swaps silence for sound as audio files reach the browser. While a file is awaited,
 * LoadArrivedAudioClip answers null; PlayMusicAsItArrives registers a listener that hands each
 * audio file to Arrived, which finds its places in the catalog and fills the same places in the
 * current AudioManager. The catalog is read once and then kept by the listener for later files.
 */
#include "app/web/WebLaterContent.h"

#include "engine/audio/AudioSource.h"
#include "engine/backend/web/WebLaterFiles.h"
#include "game/audio/AudioManager.h"
#include "game/data/ContentLoader.h"

#include <optional>
#include <string>

std::shared_ptr<const Engine::AudioClip> LoadArrivedAudioClip(const std::filesystem::path& file) {
    if (Engine::Web::IsAwaited(file.string())) {
        return nullptr;
    }
    return Engine::LoadAudioClip(file);
}

namespace {

// An entry's index in the catalog is also its index in the audio manager, so both must keep the
// same order.
void Arrived(const AuthoredContent& content, const std::filesystem::path& file,
             const Engine::Log& log) {
    AudioManager* audio = AudioManager::instance.Get();
    if (audio == nullptr) {
        return;
    }
    // Decoded at the first match only: a file the catalog does not name is never loaded, and one
    // named several times shares a single clip.
    std::shared_ptr<const Engine::AudioClip> clip;
    auto loaded = [&]() -> bool {
        if (clip == nullptr) {
            try {
                clip = Engine::LoadAudioClip(file);
            } catch (const Engine::AudioClipError& error) {
                log.Write(error.what());
                return false;
            }
        }
        return true;
    };
    for (std::size_t i = 0; i < content.playlist.size(); ++i) {
        // Paths are compared as written, without asking the file system, so the arriving path must
        // be spelled as folder plus catalog entry.
        if (content.folder / content.playlist[i] == file && loaded()) {
            audio->soundTracks.Set(static_cast<int>(i), clip);
        }
    }
    for (std::size_t i = 0; i < content.sounds.size(); ++i) {
        if (content.folder / content.sounds[i].file == file && loaded()) {
            const std::shared_ptr<Sound>& sound = audio->sounds[static_cast<int>(i)];
            sound->audioClip = clip;
            if (Engine::AudioSource* source = sound->audioSource.Get()) {
                source->SetClip(clip);
            }
        }
    }
}

} // namespace

void PlayMusicAsItArrives(const std::filesystem::path& contentFolder, const Engine::Log& log) {
    // The catalog is read again when the first file arrives, after the first frame, for the
    // files' places in the playlist and the sounds.
    auto content = std::make_shared<std::optional<AuthoredContent>>();
    // The folder and log are captured by value, so the listener does not depend on the caller's
    // references.
    Engine::Web::OnFileArrived([content, contentFolder, log](const std::string& path) {
        const std::filesystem::path file(path);
        if (file.extension() != ".ogg" && file.extension() != ".wav") {
            return;
        }
        if (!content->has_value()) {
            try {
                *content = LoadAuthoredContent(contentFolder, log);
            } catch (const ContentError& error) {
                // The catalog stays empty after a failure, so the next audio file tries to read it
                // again.
                log.Write(error.what());
                return;
            }
        }
        Arrived(**content, file, log);
    });
}
