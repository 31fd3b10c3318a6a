/*
 * Builds WAV files byte by byte in memory and checks what AudioClip makes of them, either directly
 * from bytes or through files on disk. Good input must decode to interleaved signed 16-bit samples
 * without any log entry. Bad input must give an empty clip that is not null, plus an error that
 * says why. An Ogg Vorbis file from the source tree and samples generated in code go through the
 * same kind of checks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low byte first, the byte order of WAV files. Bits above the lowest sixteen are
// dropped, so a negative sample can be passed as its two's complement pattern.
void Put16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void Put32(Bytes& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
// Copies exactly four characters with no terminator, so the tag must be at least four long.
void PutTag(Bytes& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// The defaults describe 16-bit mono PCM at 8000 Hz. Tests set members with designated
// initialisers, which must follow the declaration order.
struct WavLayout {
    int channels = 1;
    int bits = 16;
    int frequency = 8000;
    // 1 stands for PCM and 3 for floating point. In an extensible file this value moves into the
    // sub-format and the main tag becomes 0xFFFE.
    std::uint16_t formatTag = 1;
    bool extensible = false;
    bool listChunkFirst = false;  // an odd-sized chunk before the data, padded to even
};

// A WAV file holding `data` as its sample bytes.
Bytes MakeWav(const WavLayout& layout, const Bytes& data) {
    // Built separately so that its size is known when the chunk header is written: 16 bytes for
    // the plain form, 40 for the extensible one.
    Bytes fmt;
    Put16(fmt, layout.extensible ? 0xFFFE : layout.formatTag);
    Put16(fmt, static_cast<std::uint32_t>(layout.channels));
    Put32(fmt, static_cast<std::uint32_t>(layout.frequency));
    // Bytes per second, then bytes per frame. For 22050 Hz, 16-bit stereo these are 88200 and 4.
    Put32(fmt, static_cast<std::uint32_t>(layout.frequency * layout.channels * layout.bits / 8));
    Put16(fmt, static_cast<std::uint32_t>(layout.channels * layout.bits / 8));
    Put16(fmt, static_cast<std::uint32_t>(layout.bits));
    if (layout.extensible) {
        // Size of the extension that follows: 2 bytes of valid bits, 4 of channel mask and 16 of
        // sub-format GUID.
        Put16(fmt, 22);
        Put16(fmt, static_cast<std::uint32_t>(layout.bits));
        Put32(fmt, 0);
        Put16(fmt, layout.formatTag);  // first two bytes of the sub-format GUID
        fmt.resize(fmt.size() + 14, 0);
    }
    Bytes out;
    PutTag(out, "RIFF");
    Put32(out, 0);  // filled below
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, static_cast<std::uint32_t>(fmt.size()));
    out.insert(out.end(), fmt.begin(), fmt.end());
    if (layout.listChunkFirst) {
        PutTag(out, "LIST");
        // The size field says 3 although 4 bytes follow, because padding is not counted. A reader
        // that skips only 3 would look for the next tag one byte too early.
        Put32(out, 3);
        out.insert(out.end(), {'a', 'b', 'c', 0});
    }
    PutTag(out, "data");
    Put32(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    // The RIFF size leaves out the tag and the size field itself. With 4 data bytes and a plain
    // format chunk the file has 48 bytes, so 40 is stored at offsets 4 to 7, low byte first.
    const auto riffSize = static_cast<std::uint32_t>(out.size() - 8);
    for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<std::uint8_t>((riffSize >> (8 * i)) & 0xFF);
    return out;
}

class AudioClipTest : public ::testing::Test {
protected:
    AudioClipTest() { Log::SetStderrEnabled(false); }
    ~AudioClipTest() override { Log::SetStderrEnabled(true); }
    // Captures for the whole test, so counts add up across cases unless the test clears it.
    LogCapture log;
};

TEST_F(AudioClipTest, WavFilesDecodeToSignedSixteenBitFrames) {
    // 16-bit stereo: two frames (1000, -1000), (32767, -32768).
    Bytes stereo16;
    // 0xFC18 is -1000 and 0x8000 is -32768 as 16-bit two's complement.
    for (std::uint32_t v : {1000u, 0xFC18u, 32767u, 0x8000u}) Put16(stereo16, v);
    struct Case {
        const char* name;
        WavLayout layout;
        Bytes data;
        int channels;
        std::int64_t frames;
        std::vector<std::int16_t> first;
    };
    // 8-bit WAV samples are unsigned with silence at 128. They are shifted to signed and scaled by
    // 256: 255 becomes 127 << 8, 0 becomes -32768 and 200 becomes 72 << 8.
    const Case cases[] = {
        {"8-bit mono", {.channels = 1, .bits = 8}, {128, 255, 0}, 1, 3, {0, 127 << 8, -32768}},
        {"16-bit stereo",
         {.channels = 2, .bits = 16, .frequency = 22050},
         stereo16,
         2,
         2,
         {1000, -1000, 32767, -32768}},
        {"extensible PCM", {.channels = 1, .bits = 16, .extensible = true}, {0x34, 0x12}, 1, 1, {0x1234}},
        {"padded chunk first", {.channels = 1, .bits = 8, .listChunkFirst = true}, {200}, 1, 1, {72 << 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AudioClipPtr clip = AudioClip::FromWavBytes(MakeWav(c.layout, c.data), c.name);
        ASSERT_FALSE(clip->IsEmpty());
        EXPECT_EQ(clip->Channels(), c.channels);
        EXPECT_EQ(clip->Frequency(), c.layout.frequency);
        // Samples counts frames, not single values: the stereo case has 2 frames but 4 entries in
        // Data.
        EXPECT_EQ(clip->Samples(), c.frames);
        EXPECT_DOUBLE_EQ(clip->Length(), static_cast<double>(c.frames) / c.layout.frequency);
        EXPECT_EQ(std::vector<std::int16_t>(clip->Data().begin(), clip->Data().end()), c.first);
    }
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(AudioClipTest, BadWavFilesLogOnceAndGiveASilentClip) {
    const Bytes frames = {1, 2, 3, 4};
    Bytes truncated = MakeWav({}, frames);
    // The header still announces 4 data bytes while only 2 remain.
    truncated.resize(truncated.size() - 2);
    Bytes noData = MakeWav({}, frames);
    // 12 bytes of RIFF header, 8 of chunk header and 16 of format data make 36.
    noData.resize(36);  // RIFF header and format chunk only
    // A 16-bit stereo frame takes 4 bytes, so 3 bytes do not fill even one.
    Bytes partialFrame = MakeWav({.channels = 2}, {1, 2, 3});
    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"truncated", truncated, "truncated"},
        {"no-data", noData, "no data chunk"},
        {"partial-frame", partialFrame, "truncated"},
        {"24-bit", MakeWav({.bits = 24}, frames), "24 bits"},
        {"three-channels", MakeWav({.channels = 3}, frames), "channel count 3"},
        {"float", MakeWav({.bits = 32, .formatTag = 3}, frames), "PCM only"},
        {"not-riff", Bytes{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not a RIFF"},
        {"empty", Bytes{}, "not a RIFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the count of one error would include the earlier cases.
        log.Clear();
        const AudioClipPtr clip = AudioClip::FromWavBytes(c.bytes, c.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->IsEmpty());
        EXPECT_EQ(clip->Length(), 0.0);
        EXPECT_EQ(clip->Name(), c.name);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason)) << log.Records().front().text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.name));
    }
}

TEST_F(AudioClipTest, FilesOnDiskAreToldApartByContentAndNamedInErrors) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "h-tween-audio-clip-test";
    std::filesystem::create_directories(dir);
    Bytes truncated = MakeWav({}, Bytes(200, 7));
    truncated.resize(truncated.size() - 50);
    std::ofstream(dir / "cut.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(truncated.data()), static_cast<std::streamsize>(truncated.size()));
    // In 8-bit mono each byte is one frame, so 80 bytes give the 80 samples expected below. The
    // file has an .ogg extension but must be recognised as WAV from its content.
    const Bytes good = MakeWav({.bits = 8}, Bytes(80, 128));
    std::ofstream(dir / "named-like-ogg.ogg", std::ios::binary)
        .write(reinterpret_cast<const char*>(good.data()), static_cast<std::streamsize>(good.size()));

    EXPECT_EQ(AudioClip::Load(dir / "named-like-ogg.ogg")->Samples(), 80);
    EXPECT_EQ(log.Count(), 0u);
    const AudioClipPtr cut = AudioClip::Load(dir / "cut.wav");
    EXPECT_TRUE(cut->IsEmpty());
    // The clip is named after the file without its extension, while the error carries the full
    // path.
    EXPECT_EQ(cut->Name(), "cut");
    EXPECT_TRUE(log.Contains(LogLevel::Error, (dir / "cut.wav").string()));
    EXPECT_TRUE(AudioClip::Load(dir / "missing.wav")->IsEmpty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot read"));
    EXPECT_TRUE(AudioClip::Load(dir)->IsEmpty());  // a folder
    std::filesystem::remove_all(dir);
}

TEST_F(AudioClipTest, OggVorbisDecodesAndACutStreamPlaysSilence) {
    const std::filesystem::path path =
        std::filesystem::path(SNIPER_SOURCE_DIR) / "tests/engine/audio/data/tone_stereo_22050_0.5s.ogg";
    const AudioClipPtr clip = AudioClip::Load(path);
    ASSERT_FALSE(clip->IsEmpty()) << (log.Count() ? log.Records().front().text : "");
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_NEAR(clip->Length(), 0.5, 1e-3);
    int loud = 0;
    // The sample is promoted to int before abs, so even -32768 has a valid absolute value.
    for (std::int16_t sample : clip->Data()) loud += std::abs(sample) > 4000 ? 1 : 0;
    EXPECT_GT(loud, static_cast<int>(clip->Data().size()) / 4);  // a tone, not silence

    std::ifstream file(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    Bytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    bytes.resize(bytes.size() / 2);
    EXPECT_TRUE(AudioClip::FromOggBytes(bytes, "half")->IsEmpty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "half"));
    Bytes garbage = {'O', 'g', 'g', 'S'};
    // Starts with the Ogg marker, so it is taken for Ogg, but the filler after it is no valid
    // stream.
    garbage.resize(300, 0x5A);
    EXPECT_TRUE(AudioClip::FromFileBytes(garbage, "garbage")->IsEmpty());
    // One error each for the half stream and the garbage; the good file added none.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST_F(AudioClipTest, SamplesMadeByTheProgramAreCheckedAndClamped) {
    const float samples[] = {0.5f, -2.0f, std::nanf(""), 1.0f};
    const AudioClipPtr clip = AudioClip::FromPcmFloat("synth", 8000, 2, samples);
    EXPECT_EQ(clip->Samples(), 2);
    // Values are clamped to the range -1 to 1, scaled by 32767 and rounded: 0.5 gives 16383.5 and
    // so 16384, -2 gives -32767. NaN becomes 0.
    EXPECT_EQ(std::vector<std::int16_t>(clip->Data().begin(), clip->Data().end()),
              (std::vector<std::int16_t>{16384, -32767, 0, 32767}));
    EXPECT_EQ(log.Count(), 0u);
    // Refused in turn: three values that do not divide into stereo frames, a frequency of 10 Hz,
    // and six channels even though twelve values would make two whole frames.
    EXPECT_TRUE(AudioClip::FromPcm16("odd", 8000, 2, {1, 2, 3})->IsEmpty());
    EXPECT_TRUE(AudioClip::FromPcm16("slow", 10, 1, {1})->IsEmpty());
    EXPECT_TRUE(AudioClip::FromPcm16("surround", 8000, 6, std::vector<std::int16_t>(12))->IsEmpty());
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    // Two silent clips are still distinct clips, each with its own id.
    EXPECT_NE(AudioClip::Silent("a")->Id(), AudioClip::Silent("b")->Id());
}

}  // namespace
}  // namespace engine
