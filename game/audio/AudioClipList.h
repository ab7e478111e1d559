#pragma once

#include "engine/audio/AudioClip.h"
#include "game/data/ReorderableArray.h"

#include <memory>

// A playlist: clips in play order; an entry may be empty (nullptr), which plays nothing.
class AudioClipList : public Brackenfold::ReorderableList::ReorderableArray<
                          std::shared_ptr<const Engine::AudioClip>> {
public:
    using ReorderableArray::ReorderableArray;
};
