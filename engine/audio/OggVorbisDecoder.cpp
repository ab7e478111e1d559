#include "engine/audio/AudioClip.h"

#include <climits>
#include <limits>

#define STB_VORBIS_HEADER_ONLY
#if __has_include(<stb/stb_vorbis.h>)
#include <stb/stb_vorbis.h>
#else
#include <stb/stb_vorbis.c>
#endif

namespace Engine {

namespace {

// The texts have no subject, because callers put the clip's name and a colon in front.
std::string DescribeVorbisError(int error) {
    switch (error) {
    case VORBIS_outofmem:
        return "not enough memory to decode it";
    case VORBIS_feature_not_supported:
        return "uses a Vorbis feature the decoder does not support (floor type 0)";
    case VORBIS_too_many_channels:
        return "has too many channels";
    case VORBIS_unexpected_eof:
        return "is truncated";
    case VORBIS_missing_capture_pattern:
    case VORBIS_invalid_first_page:
    case VORBIS_invalid_stream_structure_version:
        return "is not an Ogg Vorbis stream";
    case VORBIS_ogg_skeleton_not_supported:
        return "holds an Ogg skeleton stream, which is not supported";
    default:
        return "is not a valid Ogg Vorbis stream (decoder error " + std::to_string(error) + ")";
    }
}

// The workspace starts at 256 KiB and doubles, so eight doublings reach this limit of 64 MiB.
constexpr std::size_t maximumWorkspace = 64 * 1024 * 1024;
constexpr std::size_t maximumSeconds = 15 * 60;

struct VorbisCloser {
    void operator()(stb_vorbis* decoder) const { stb_vorbis_close(decoder); }
};

// An open stream and the memory it works in, which must outlive it.
struct OpenedVorbis {
    // Declared before the decoder so that it is destroyed after it. Moving the struct is fine,
    // since a moved vector keeps its buffer and the decoder's pointers into it stay valid.
    std::vector<char> workspace;
    std::unique_ptr<stb_vorbis, VorbisCloser> decoder;
    stb_vorbis_info info{};
};

// Opens the stream in memory we hand the decoder: on a failed open it would otherwise leak its
// own. The workspace grows until the stream's setup fits. Only mono and stereo streams at a sane
// rate are opened.
OpenedVorbis OpenVorbis(std::span<const std::uint8_t> bytes, const std::string& name) {
    auto fail = [&](const std::string& reason) { return AudioClipError(name + ": " + reason); };
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        throw fail("is larger than 2 GiB");
    }
    OpenedVorbis opened{std::vector<char>(256 * 1024), nullptr};
    int error = VORBIS__no_error;
    for (;;) {
        stb_vorbis_alloc alloc{opened.workspace.data(), static_cast<int>(opened.workspace.size())};
        opened.decoder.reset(
            stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, &alloc));
        // Only a lack of memory is worth another try; other errors would come back with a larger
        // workspace. The size is tested after the attempt, so the full 64 MiB is tried once before
        // giving up.
        if (opened.decoder || error != VORBIS_outofmem ||
            opened.workspace.size() >= maximumWorkspace) {
            break;
        }
        // No decoder is open at this point, so nothing points into the buffer that resizing may
        // replace; the next round describes the new one to the library.
        opened.workspace.resize(opened.workspace.size() * 2);
    }
    if (!opened.decoder) {
        throw fail(DescribeVorbisError(error));
    }
    opened.info = stb_vorbis_get_info(opened.decoder.get());
    if (opened.info.channels != 1 && opened.info.channels != 2) {
        throw fail(std::to_string(opened.info.channels) +
                   " channels (only mono and stereo are supported)");
    }
    // The upper bound also keeps the later conversion of the rate to int in range.
    if (opened.info.sample_rate == 0 || opened.info.sample_rate > 1'000'000) {
        throw fail("sample rate " + std::to_string(opened.info.sample_rate) + " is out of range");
    }
    return opened;
}

// Decodes an open stream a piece at a time, each piece appended to the samples so far. The
// stream's bytes must outlive it.
class VorbisPieces {
public:
    VorbisPieces(std::span<const std::uint8_t> bytes, std::string name)
        : name(std::move(name)), opened(OpenVorbis(bytes, this->name)),
          chunk(4096 * static_cast<std::size_t>(opened.info.channels)) {}

    const stb_vorbis_info& Info() const { return opened.info; }

    // Appends about `frames` frames (whole chunks, at least one); false once the stream ended.
    bool Next(std::vector<std::int16_t>& samples, std::size_t frames) {
        const stb_vorbis_info& info = opened.info;
        const std::size_t maximumSamples =
            static_cast<std::size_t>(info.sample_rate) * info.channels * maximumSeconds;
        const std::size_t goal = samples.size() + frames * info.channels;
        do {
            const int got = stb_vorbis_get_samples_short_interleaved(
                opened.decoder.get(), info.channels, chunk.data(), static_cast<int>(chunk.size()));
            if (got <= 0) {
                const int error = stb_vorbis_get_error(opened.decoder.get());
                if (error != VORBIS__no_error && error != VORBIS_need_more_data) {
                    throw AudioClipError(name + ": " + DescribeVorbisError(error));
                }
                return false;
            }
            samples.insert(samples.end(), chunk.begin(),
                           chunk.begin() + static_cast<std::ptrdiff_t>(got) * info.channels);
            // A few bytes of stream can claim hours of silence; a clip is kept to a sane length.
            if (samples.size() > maximumSamples) {
                throw AudioClipError(name + ": lasts longer than " +
                                     std::to_string(maximumSeconds / 60) + " minutes");
            }
        } while (samples.size() < goal);
        return true;
    }

private:
    std::string name;
    OpenedVorbis opened;
    std::vector<short> chunk;
};

} // namespace

std::shared_ptr<const AudioClip> DecodeOggVorbis(std::span<const std::uint8_t> bytes,
                                                 const std::string& name) {
    VorbisPieces pieces(bytes, name);
    std::vector<std::int16_t> samples;
    while (pieces.Next(samples, std::numeric_limits<std::size_t>::max() / 4)) {
    }
    return std::make_shared<const AudioClip>(name, static_cast<int>(pieces.Info().sample_rate),
                                             pieces.Info().channels, std::move(samples));
}

std::shared_ptr<const AudioClip> OpenOggVorbis(std::vector<std::uint8_t> bytes,
                                               const std::string& name) {
    auto fail = [&](const std::string& reason) { return AudioClipError(name + ": " + reason); };
    OpenedVorbis opened = OpenVorbis(bytes, name);
    stb_vorbis* decoder = opened.decoder.get();
    const stb_vorbis_info info = opened.info;
    const unsigned int frames = stb_vorbis_stream_length_in_samples(decoder);
    opened.decoder.reset();
    if (frames == 0 || frames > static_cast<std::size_t>(info.sample_rate) * maximumSeconds) {
        throw fail("announces a length of " + std::to_string(frames) + " frames");
    }
    auto stream = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    // Opened again for the samples when they are first asked for; the decoder and its workspace
    // are let go once the stream has ended.
    auto pieces = std::make_shared<std::unique_ptr<VorbisPieces>>();
    return std::make_shared<const AudioClip>(
        name, static_cast<int>(info.sample_rate), info.channels, frames,
        [stream, pieces, name, frames, info](std::vector<std::int16_t>& samples,
                                              std::size_t wanted) {
            if (!*pieces) {
                *pieces = std::make_unique<VorbisPieces>(*stream, name);
                // Room for what the stream announced, so that the pieces do not move the samples.
                samples.reserve(std::size_t{frames} * static_cast<std::size_t>(info.channels));
            }
            if ((*pieces)->Next(samples, wanted)) {
                return true;
            }
            pieces->reset();
            return false;
        });
}

} // namespace Engine
