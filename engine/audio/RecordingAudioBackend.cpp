/*
 * Simulates playback by arithmetic on the game clock and logs each play that has a clip. The
 * voices and their backend share one journal, so records outlast the voice that wrote them.
 * Nothing is updated per frame: the position is worked out on demand from the last mark.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Clock.h"

#include <utility>

namespace Engine {

namespace {
// Game time is summed from float steps: a one-second clip at 60 steps a second ends on the 60th
// step, not one later because of rounding.
constexpr double endTolerance = 1e-6;
} // namespace

struct RecordingAudioVoice::Journal {
    std::vector<AudioPlayRecord> plays;
};

RecordingAudioVoice::RecordingAudioVoice(std::shared_ptr<Journal> plays, const Clock& gameClock,
                                         std::string_view voiceLabel)
    : journal(std::move(plays)), clock(&gameClock), label(voiceLabel) {}

void RecordingAudioVoice::SetClip(std::shared_ptr<const AudioClip> value) {
    playing = false;
    clip = std::move(value);
}

void RecordingAudioVoice::SetPitch(float pitch) {
    // Must come before the new pitch is stored, or time already played would count at the new
    // rate. Two seconds at pitch 1, then one at pitch 2, give 2 + 1 × 2 = 4.
    Settle();
    pitch_ = pitch;
}

void RecordingAudioVoice::PlayFromStart() {
    if (!clip) {
        playing = false;
        return;
    }
    playing = true;
    position = 0;
    mark = clock->GameTime();
    journal->plays.push_back(AudioPlayRecord{label, clip, volume_, pitch_, muted, mark});
}

double RecordingAudioVoice::Position() const {
    return playing ? position + (clock->GameTime() - mark) * Rate() : 0.0;
}

bool RecordingAudioVoice::IsPlaying() const {
    // The clip is never null while `playing` is set: PlayFromStart checks it and SetClip clears
    // the flag. Reaching the end leaves the flag set, so this comparison is what reports it.
    return playing && Position() + endTolerance < clip->Duration();
}

void RecordingAudioVoice::Settle() {
    if (playing) {
        position = Position();
        mark = clock->GameTime();
    }
}

RecordingAudioBackend::RecordingAudioBackend()
    : journal(std::make_shared<RecordingAudioVoice::Journal>()) {}

std::unique_ptr<AudioVoice> RecordingAudioBackend::CreateVoice(const Clock& clock,
                                                               std::string_view label) {
    return std::unique_ptr<AudioVoice>(new RecordingAudioVoice(journal, clock, label));
}

const std::vector<AudioPlayRecord>& RecordingAudioBackend::Plays() const {
    return journal->plays;
}

void RecordingAudioBackend::ClearPlays() {
    journal->plays.clear();
}

} // namespace Engine
