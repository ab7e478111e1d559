#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <memory>

struct AuthoredContent;

// The game's side of the files that arrive after the first frame (music, most sounds): silence in
// their place until then, and each one in the audio manager once it is there.

// The clip of a sound or music file, or nullptr (silence: the playlist goes past it) for one that
// has not arrived yet.
std::shared_ptr<const Engine::AudioClip> LoadArrivedAudioClip(const std::filesystem::path& file);

// From now on, puts each music track and sound of `content` into the audio manager as soon as its
// file arrives; the playlist plays it when its turn comes. Files that cannot be used are written
// to `log`.
void PlayMusicAsItArrives(std::shared_ptr<const AuthoredContent> content, const Engine::Log& log);
