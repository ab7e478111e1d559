#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <memory>

struct AuthoredContent;

namespace Engine {
class Scene;
}

// The game's side of the files that arrive after the first frame (music, most sounds, the message
// catalogs of the languages the page did not start in): silence in their place until then, and
// each one in the audio manager once it is there; a catalog's header until its whole file comes.

// The scene is built with no clip at all (silence: the playlist goes past a track without one):
// reading a sound takes a while that the first frame need not wait for, and none plays before
// the player's first gesture anyway.
std::shared_ptr<const Engine::AudioClip> NoAudioClipYet(const std::filesystem::path& file);

// From now on, puts each music track and sound of `content` into the audio manager: those whose
// files are here already one by one, each in tasks of its own, and the others as soon as their
// file arrives; the playlist plays a track when its turn comes. Files that cannot be used are
// written to `log`.
void PlayMusicAsItArrives(std::shared_ptr<const AuthoredContent> content, const Engine::Log& log);

// From now on, puts each message catalog into the scene's texts in place of the one of its
// language (until then only its header, which shows English) as soon as its file arrives; when
// it is the language shown, the scene's texts refresh as on a change of language. A catalog that
// cannot be read is written to `log`, and its language stays English. `scene` lasts as long as
// the page.
void ShowTextsAsTheyArrive(Engine::Scene& scene, const Engine::Log& log);
