/*
 * Checks that audio files become 16-bit PCM clips with the right name, rate, channels and samples,
 * and that bad files are refused with an exact reason. WAV input is assembled in memory: a layout
 * becomes a fmt body, chunks are appended with their sizes, and a RIFF header goes around them.
 * Parameter tables then feed one test for good layouts and one for broken files. Ogg Vorbis input
 * comes from recorded tones on disk, judged by loudness and zero crossings because the codec is
 * lossy. The last part writes temporary files to check loading by path, then compares an Ogg
 * stream opened lazily with one decoded at once.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low 16 bits with the low byte first, as WAV stores numbers, whatever the byte order
// of the host: 0x1234 becomes 34 12. Higher bits are dropped silently.
void PutU16(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// The low half goes first, so 0x12345678 becomes 78 56 34 12.
void PutU32(Bytes& out, std::uint32_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

// Copies exactly four characters of the id, so a shorter name needs its trailing space, as in "fmt
// ". A given size replaces only the declared number; the body is still written whole, which lets a
// test make a chunk that lies about its length.
void PutChunk(Bytes& out, const char* id, const Bytes& body,
              std::optional<std::uint32_t> size = {}) {
    out.insert(out.end(), id, id + 4);
    PutU32(out, size.value_or(static_cast<std::uint32_t>(body.size())));
    out.insert(out.end(), body.begin(), body.end());
    // RIFF chunks start at even offsets. The pad byte is not part of the declared size: a 3-byte
    // body declares 3 but takes up 4.
    if (body.size() % 2 == 1) {
        out.push_back(0);
    }
}

// The defaults describe a valid mono 16-bit PCM file, so a case names just what differs.
// Designated initialisers must follow the order of these fields, so moving a field can break the
// tables below.
struct WavLayout {
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint16_t bits = 16;
    std::optional<std::uint16_t> blockAlign = std::nullopt; // channels × bits / 8 unless given
    bool extensible = false;
};

Bytes FmtBody(const WavLayout& layout) {
    // Integer division: stereo 16-bit gives 2 * 16 / 8 = 4, but 12 bits gives 1 and 4 bits gives
    // 0. Cases with such odd widths therefore pass their own block size.
    const std::uint16_t align = layout.blockAlign.value_or(layout.channels * layout.bits / 8);
    Bytes body;
    // 0xFFFE marks the extensible form, where the real format code moves into the sub-format
    // written further down.
    PutU16(body, layout.extensible ? 0xFFFE : layout.tag);
    PutU16(body, layout.channels);
    PutU32(body, layout.rate);
    PutU32(body, layout.rate * align);
    PutU16(body, align);
    PutU16(body, layout.bits);
    if (layout.extensible) {
        // Size of the extension that follows: 2 bytes of valid bits, 4 of speaker mask and 16 of
        // sub-format make 22.
        PutU16(body, 22);
        PutU16(body, layout.bits);
        // Speaker mask: front centre for mono, front left and front right otherwise.
        PutU32(body, layout.channels == 1 ? 0x4 : 0x3);
        // KSDATAFORMAT_SUBTYPE_PCM / _IEEE_FLOAT: the format code, then a fixed tail.
        PutU32(body, layout.tag);
        const std::uint8_t tail[] = {0x00, 0x00, 0x10, 0x00, 0x80, 0x00,
                                     0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        body.insert(body.end(), std::begin(tail), std::end(tail));
    }
    return body;
}

Bytes Riff(const Bytes& chunks) {
    Bytes out = {'R', 'I', 'F', 'F'};
    // The RIFF size counts the four bytes of "WAVE" and the chunks, but not "RIFF" or the size
    // field itself.
    PutU32(out, static_cast<std::uint32_t>(chunks.size() + 4));
    out.insert(out.end(), {'W', 'A', 'V', 'E'});
    out.insert(out.end(), chunks.begin(), chunks.end());
    return out;
}

Bytes Wav(const WavLayout& layout, const Bytes& data) {
    Bytes chunks;
    PutChunk(chunks, "fmt ", FmtBody(layout));
    PutChunk(chunks, "data", data);
    return Riff(chunks);
}

// Copies the bit pattern of each float instead of converting its value, then writes it low byte
// first.
Bytes FloatBytes(std::initializer_list<float> values) {
    Bytes out;
    for (float value : values) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        PutU32(out, bits);
    }
    return out;
}

// One input and its expected result. The expected samples are interleaved, so a stereo case lists
// left, right, left, right.
struct DecodeCase {
    const char* what;
    WavLayout layout;
    Bytes data;
    int channels;
    std::vector<std::int16_t> samples;
};

class WavDecoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(WavDecoding, ConvertsEverySampleLayoutTo16BitPcm) {
    const DecodeCase& c = GetParam();
    auto clip = Engine::DecodeWav(Wav(c.layout, c.data), "clip");
    EXPECT_EQ(clip->Name(), "clip");
    // The table cases all leave the rate at its default, which is why one constant serves them.
    EXPECT_EQ(clip->SampleRate(), 8000);
    EXPECT_EQ(clip->Channels(), c.channels);
    EXPECT_EQ(clip->Samples(), c.samples);
}

// Like FloatBytes for a single 64-bit value: the low 32 bits go first, to keep the whole number
// little-endian.
Bytes Double(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Bytes out;
    PutU32(out, static_cast<std::uint32_t>(bits));
    PutU32(out, static_cast<std::uint32_t>(bits >> 32));
    return out;
}

// Expected values by example: 8-bit samples are centred on 128, so 255 gives (255 - 128) * 256 =
// 32512. The 24-bit bytes CD 34 12 form 0x1234CD, of which 0x1234 stays. Floats scale by 32767 and
// round, so 0.5 gives 16384, 0.25 gives 8192 and -1.0 gives -32767 rather than -32768. In the
// partial frame case, 6 bytes hold one 4-byte stereo frame and 2 bytes that are dropped.
INSTANTIATE_TEST_SUITE_P(
    Layouts, WavDecoding,
    ::testing::Values(
        DecodeCase{"unsigned 8-bit", {.bits = 8}, {0, 128, 255}, 1, {-32768, 0, 32512}},
        DecodeCase{"16-bit stereo, left then right",
                   {.channels = 2},
                   {0x01, 0x00, 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F},
                   2,
                   {1, -1, -32768, 32767}},
        DecodeCase{"24-bit keeps the top 16 bits",
                   {.bits = 24},
                   {0xCD, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x80},
                   1,
                   {0x1234, -1, -32768}},
        DecodeCase{"32-bit integer",
                   {.bits = 32},
                   {0x78, 0x56, 0x34, 0x12, 0x00, 0x00, 0x00, 0x80},
                   1,
                   {0x1234, -32768}},
        DecodeCase{"32-bit float is clamped and NaN is silence",
                   {.tag = 3, .bits = 32},
                   FloatBytes({0.5f, -1.0f, 2.0f, std::nanf("")}),
                   1,
                   {16384, -32767, 32767, 0}},
        DecodeCase{"64-bit float", {.tag = 3, .bits = 64}, Double(0.25), 1, {8192}},
        DecodeCase{"extensible header naming PCM",
                   {.channels = 2, .extensible = true},
                   {0x02, 0x00, 0xFE, 0xFF},
                   2,
                   {2, -2}},
        DecodeCase{"a trailing partial frame is dropped",
                   {.channels = 2},
                   {0x01, 0x00, 0x02, 0x00, 0x03, 0x00},
                   2,
                   {1, 2}}),
    [](const auto& info) {
        std::string name;
        for (char c : std::string(info.param.what)) {
            // Test names may not hold spaces or punctuation, so "64-bit float" becomes
            // 64_bit_float. Two descriptions that differ in punctuation alone would collide. The
            // cast matters because isalnum is undefined for negative char values.
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

// A reader that ignored the pad byte after the 3-byte chunk would look for the next id one byte
// early and miss the fmt chunk.
TEST(WavDecoding, SkipsUnknownChunksWithTheirPaddingAndKeepsAShortDataChunk) {
    Bytes chunks;
    PutChunk(chunks, "LIST", {'a', 'b', 'c'}); // odd size: one pad byte follows
    PutChunk(chunks, "fmt ", FmtBody({}));
    // Declares more than there is, as a writer that streamed the file may leave it.
    PutChunk(chunks, "data", {0x10, 0x00, 0x20, 0x00}, 0xFFFFFFFF);
    // Only the four bytes present count, despite the declared size: two mono samples, lasting 2 /
    // 8000 s.
    auto clip = Engine::DecodeWav(Riff(chunks), "streamed");
    EXPECT_EQ(clip->Samples(), (std::vector<std::int16_t>{0x10, 0x20}));
    EXPECT_DOUBLE_EQ(clip->Duration(), 2.0 / 8000);
}

// The message leaves out the "broken: " prefix, which the test adds from the clip name it passes
// in.
struct BrokenCase {
    const char* what;
    Bytes bytes;
    const char* message;
};

class BrokenWav : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenWav, IsRefusedWithAReasonAfterTheClipName) {
    const BrokenCase& c = GetParam();
    try {
        Engine::DecodeWav(c.bytes, "broken");
        // Reached only when nothing was thrown. An exception of another type is not caught here
        // and fails the test as well.
        FAIL() << c.what << " was accepted";
    } catch (const Engine::AudioClipError& error) {
        // Compares the full text, so rewording a decoder message means updating the table too.
        EXPECT_EQ(std::string(error.what()), std::string("broken: ") + c.message) << c.what;
    }
}

// The RIFF header around the chunk is valid, so the refusal has to come from the chunk itself or
// from the one that is absent.
Bytes OnlyChunk(const char* id, const Bytes& body) {
    Bytes chunks;
    PutChunk(chunks, id, body);
    return Riff(chunks);
}

// Some inputs also fix the order of the checks. The short fmt case has no data chunk either, yet
// the fmt length must be what is reported. The ADPCM and 12-bit cases give a nonzero block size of
// their own, since the computed one would be 0 or too small. In the block size case, 2 channels of
// 16 bits need 4 bytes per frame, not 2.
INSTANTIATE_TEST_SUITE_P(
    Reasons, BrokenWav,
    ::testing::Values(BrokenCase{"empty", {}, "not a RIFF WAVE file"},
                      BrokenCase{"another RIFF type",
                                 {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '},
                                 "not a RIFF WAVE file"},
                      BrokenCase{"no fmt", OnlyChunk("data", {0, 0}), "no fmt chunk"},
                      BrokenCase{"no data", OnlyChunk("fmt ", FmtBody({})), "no data chunk"},
                      BrokenCase{"short fmt", OnlyChunk("fmt ", Bytes(14)),
                                 "the fmt chunk is shorter than 16 bytes"},
                      BrokenCase{"ADPCM", Wav({.tag = 2, .bits = 4, .blockAlign = 1}, {0}),
                                 "unsupported sample format (code 2, 4 bits); use PCM or float"},
                      BrokenCase{"12-bit PCM", Wav({.bits = 12, .blockAlign = 2}, {0, 0}),
                                 "unsupported sample format (code 1, 12 bits); use PCM or float"},
                      BrokenCase{"three channels", Wav({.channels = 3}, Bytes(6)),
                                 "3 channels (only mono and stereo are supported)"},
                      BrokenCase{"no sample rate", Wav({.rate = 0}, {0, 0}),
                                 "sample rate 0 is out of range"},
                      BrokenCase{"block size", Wav({.channels = 2, .blockAlign = 2}, Bytes(4)),
                                 "block size 2 does not match 2 channels of 16 bits"}),
    [](const auto& info) {
        std::string name;
        for (char c : std::string(info.param.what)) {
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

std::filesystem::path Fixture(const char* name) {
    return std::filesystem::path(CASEROLL_TEST_DATA_DIR) / "audio" / name;
}

// The RMS is in 16-bit sample units, not a fraction of full scale.
struct Level {
    double rms = 0;
    int zeroCrossings = 0;
};

// RMS and rising zero crossings of one channel.
Level Measure(const Engine::AudioClip& clip, int channel) {
    Level level;
    double sum = 0;
    // Starting from zero means the first sample cannot count as a crossing.
    std::int16_t previous = 0;
    const auto& samples = clip.Samples();
    for (std::size_t frame = 0; frame < clip.FrameCount(); ++frame) {
        // Samples are interleaved: frame 10 of channel 1 in a stereo clip is at index 21.
        const std::int16_t sample = samples[frame * clip.Channels() + channel];
        sum += static_cast<double>(sample) * sample;
        // Counts only the step from negative to zero or above, so a pure tone adds one per cycle.
        if (previous < 0 && sample >= 0) {
            ++level.zeroCrossings;
        }
        previous = sample;
    }
    // The clip must have at least one frame; with none this is 0 / 0, which is NaN.
    level.rms = std::sqrt(sum / static_cast<double>(clip.FrameCount()));
    return level;
}

TEST(OggVorbisDecoding, DecodesAMonoToneToItsExactLengthAndPitch) {
    auto clip = Engine::LoadAudioClip(Fixture("tone-440hz-mono.ogg"));
    EXPECT_EQ(clip->Name(), "tone-440hz-mono");
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->SampleRate(), 22050);
    // A quarter second at 22050 Hz is 5512.5 frames, rounded up.
    EXPECT_EQ(clip->FrameCount(), 5513u);
    const Level level = Measure(*clip, 0);
    // A sine at half scale has an RMS of 0.5 / √2 of full scale; the encoder is lossy.
    EXPECT_NEAR(level.rms, 32767 * 0.5 / std::sqrt(2.0), 1500);
    // 440 Hz over 0.25 s.
    EXPECT_NEAR(level.zeroCrossings, 110, 2);
}

TEST(OggVorbisDecoding, ADeferredClipDecodedInPiecesHoldsWhatAWholeDecodeHolds) {
    for (const char* file : {"tone-440hz-mono.ogg", "tone-440hz-left.ogg"}) {
        SCOPED_TRACE(file);
        auto whole = Engine::LoadAudioClip(Fixture(file));
        auto pieces = Engine::LoadAudioClip(Fixture(file));
        // Starts at 1 because the call that returns true ends the loop without being counted.
        int calls = 1;
        // A piece is whole chunks of the decoder, so a small piece asks for several calls.
        while (!pieces->DecodeSome(1000)) {
            ++calls;
        }
        EXPECT_GT(calls, 1);
        EXPECT_TRUE(pieces->DecodeSome(1000)); // done stays done
        // The whole clip never had DecodeSome called on it, so asking for its samples must yield
        // all of them by itself.
        EXPECT_EQ(pieces->Samples(), whole->Samples());
        EXPECT_EQ(pieces->Samples().size(), pieces->FrameCount() * pieces->Channels());
    }
}

TEST(OggVorbisDecoding, KeepsStereoChannelsApart) {
    auto clip = Engine::LoadAudioClip(Fixture("tone-440hz-left.ogg"));
    ASSERT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->FrameCount(), 4410u);
    const Level left = Measure(*clip, 0);
    const Level right = Measure(*clip, 1);
    EXPECT_GT(left.rms, 10000);
    // The silent channel need not be exactly zero after lossy coding. With a left RMS of 11500,
    // the right must stay below 230.
    EXPECT_LT(right.rms, left.rms / 50);
    // 440 Hz over 4410 frames at 22050 Hz, which is 0.2 s, gives 88 cycles.
    EXPECT_NEAR(left.zeroCrossings, 88, 2);
}

// A file that cannot be opened yields an empty vector rather than an error, so callers should
// check the size. The extra parentheses keep the line from being parsed as a function declaration.
Bytes ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(OggVorbisDecoding, RefusesStreamsThatAreNotVorbisOrAreCutShort) {
    const Bytes whole = ReadAll(Fixture("tone-440hz-mono.ogg"));
    // Guards the iterator arithmetic below, which needs at least 100 bytes.
    ASSERT_GT(whole.size(), 200u);
    const Bytes headerOnly(whole.begin(), whole.begin() + 100);
    Bytes garbage = {'O', 'g', 'g', 'S'};
    // Keeps the four-byte Ogg marker and fills the other 296 bytes, so the input looks right only
    // at its very start.
    garbage.resize(300, 0x5A);
    for (const Bytes& bytes : {headerOnly, garbage, Bytes{}}) {
        EXPECT_THROW(
            {
                try {
                    Engine::DecodeOggVorbis(bytes, "cut");
                } catch (const Engine::AudioClipError& error) {
                    EXPECT_TRUE(std::string(error.what()).starts_with("cut: ")) << error.what();
                    // Rethrown so that EXPECT_THROW still sees the exception after its message was
                    // checked.
                    throw;
                }
            },
            Engine::AudioClipError);
    }
}

class AudioFile : public ::testing::Test {
protected:
    // The test name in the path keeps tests of this fixture that run at the same time out of each
    // other's folder.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("caseroll-audio-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());

    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path Write(const char* name, const Bytes& bytes) {
        std::filesystem::path path = folder / name;
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the path is handed to a loader.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    static std::string ErrorOf(const std::filesystem::path& path) {
        try {
            Engine::LoadAudioClip(path);
        } catch (const Engine::AudioClipError& error) {
            return error.what();
        }
        // A marker in place of a message, so an unexpected success shows up as a readable
        // mismatch.
        return "(loaded)";
    }
};

// WAV bytes under an .ogg name must still load. The clip name is the file name without its
// extension.
TEST_F(AudioFile, IsToldApartByItsContentNotItsExtension) {
    auto path = Write("click.ogg", Wav({}, {0x05, 0x00}));
    auto clip = Engine::LoadAudioClip(path);
    EXPECT_EQ(clip->Name(), "click");
    EXPECT_EQ(clip->Samples(), std::vector<std::int16_t>{5});
}

// Errors start with the full path here, unlike the clip name, which is only the stem.
TEST_F(AudioFile, ErrorsNameTheFile) {
    const auto text = Write("notes.wav", {'h', 'e', 'l', 'l', 'o'});
    EXPECT_EQ(ErrorOf(text), text.string() + ": is neither a WAV nor an Ogg Vorbis file");
    const auto broken = Write("broken.wav", Wav({.channels = 6}, Bytes(12)));
    EXPECT_EQ(ErrorOf(broken),
              broken.string() + ": 6 channels (only mono and stereo are supported)");
    const auto missing = folder / "missing.wav";
    EXPECT_EQ(ErrorOf(missing), missing.string() + ": cannot be opened");
}

} // namespace

TEST(OggVorbisOpenedLazily, KnowsItsLengthAtOnceAndDecodesTheSameSamplesLater) {
    const std::filesystem::path file =
        std::filesystem::path(CASEROLL_TEST_DATA_DIR) / "audio" / "tone-440hz-left.ogg";
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    auto eager = Engine::DecodeOggVorbis(bytes, "tone");
    auto lazy = Engine::OpenOggVorbis(bytes, "tone");
    // Length, channels and rate are compared before this test asks the lazy clip for samples.
    EXPECT_EQ(lazy->FrameCount(), eager->FrameCount());
    EXPECT_EQ(lazy->Channels(), eager->Channels());
    EXPECT_EQ(lazy->SampleRate(), eager->SampleRate());
    EXPECT_EQ(lazy->Samples(), eager->Samples());
    // 20 bytes are fewer than one Ogg page header, so opening must throw at once instead of
    // waiting for the first decode.
    EXPECT_THROW(
        Engine::OpenOggVorbis(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 20), "cut"),
        Engine::AudioClipError);
}
