#include <gtest/gtest.h>
#include <mpg123.h>

#include <optional>

#include "support/NonRegularFiles.h"
#include "support/SilentMp3.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "support/ToneMp3.h"
#include "support/WavFile.h"
#include "tags/Mp3Duration.h"
#include "tags/SongTagReader.h"

namespace {

// What the decoder itself finds when it decodes the whole file: samples per channel, the
// encoder's delay and padding kept, so it counts every frame of sound as the walk does.
std::optional<std::uint64_t> DecodedSamples(const std::string& path) {
    mpg123_handle* handle = mpg123_new(nullptr, nullptr);
    if (handle == nullptr) return std::nullopt;
    mpg123_param(handle, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0);
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    std::optional<std::uint64_t> samples;
    if (mpg123_open(handle, path.c_str()) == MPG123_OK && mpg123_scan(handle) == MPG123_OK) {
        const off_t length = mpg123_length(handle);
        if (length >= 0) samples = static_cast<std::uint64_t>(length);
    }
    mpg123_close(handle);
    mpg123_delete(handle);
    return samples;
}

struct EncodedCase {
    const char* Name;
    std::vector<std::string> LameOptions;
    int SampleRate;
};

TEST(Mp3Duration, CountsWhatTheDecoderPlaysForEveryKindOfEncoding) {
    ASSERT_EQ(mpg123_init(), MPG123_OK);
    const EncodedCase cases[] = {
        {"constant bit rate with its Info frame", {"-b", "128"}, 44100},
        {"constant bit rate, no Info frame", {"-b", "128", "-t"}, 44100},
        {"variable bit rate with its Xing frame", {"-V", "2"}, 44100},
        {"variable bit rate, no Xing frame: every frame walked", {"-V", "2", "-t"}, 44100},
        {"mono at 32 kHz", {"-m", "m", "--resample", "32", "-b", "64"}, 32000},
        {"MPEG-2 at 22.05 kHz, walked", {"--resample", "22.05", "-b", "64", "-t"}, 22050},
        {"MPEG-2.5 at 11.025 kHz, mono, walked", {"--resample", "11.025", "-m", "m", "-b", "16", "-t"}, 11025},
        {"behind an ID3v2 tag and before an ID3v1 tag",
         {"-b", "160", "--add-id3v2", "--tt", "Song", "--ta", "Artist"},
         44100},
        {"with both tags, walked", {"-V", "4", "-t", "--add-id3v2", "--tt", "Song"}, 44100},
    };
    TempFolder folder;
    for (const EncodedCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = folder.Path() + "song.mp3";
        std::string problem;
        ASSERT_TRUE(WriteToneMp3(path, 7.2, 440, problem, c.LameOptions)) << problem;
        const auto decoded = DecodedSamples(path);
        ASSERT_TRUE(decoded.has_value());
        const auto duration = ReadMp3Duration(path);
        ASSERT_TRUE(duration.has_value());
        EXPECT_EQ(duration->SampleRate, c.SampleRate);
        EXPECT_EQ(duration->Samples, *decoded);
        EXPECT_EQ(duration->Seconds(), 7);
    }
}

TEST(Mp3Duration, PassesOverStrayBytesAndStopsAtACutOffFrame) {
    // 10 s of 24 ms frames of 384 bytes; stray bytes before the first frame and between two
    // frames, and a last frame cut in half.
    const std::string frames = SilentMp3Bytes(10.0);
    const std::size_t frameCount = frames.size() / 384;
    std::string bytes = std::string(700, '\x11') + frames.substr(0, 384 * 100) + std::string(333, '\xFF') +
                        frames.substr(384 * 100) + frames.substr(0, 192);
    const auto duration = Mp3DurationOfBytes(bytes);
    ASSERT_TRUE(duration.has_value());
    EXPECT_EQ(duration->Samples, frameCount * 1152);
    EXPECT_EQ(duration->Seconds(), 10);

    // Behind an ID3v2 tag of 3 MB (a large cover picture), read from a file in pieces.
    const std::size_t tagSize = 3 * 1024 * 1024;
    std::string tag = "ID3\x04";
    tag += std::string(2, '\0');
    for (const int shift : {21, 14, 7, 0}) tag += static_cast<char>((tagSize >> shift) & 0x7F);
    tag += std::string(tagSize, '\xFF');
    TempFolder folder;
    WriteBytes(folder.Path() + "tagged.mp3", tag + bytes);
    const auto tagged = ReadMp3Duration(folder.Path() + "tagged.mp3");
    ASSERT_TRUE(tagged.has_value());
    EXPECT_EQ(tagged->Samples, frameCount * 1152);
}

TEST(Mp3Duration, ACutShortFileWithAnEncoderHeaderCountsTheFramesThatAreThere) {
    TempFolder folder;
    const std::string path = folder.Path() + "song.mp3";
    std::string problem;
    ASSERT_TRUE(WriteToneMp3(path, 8.0, 440, problem, {"-b", "128"})) << problem;
    WriteBytes(path, ReadBytes(path).substr(0, 128000 / 8 * 3));  // three of its eight seconds
    const auto duration = ReadMp3Duration(path);
    ASSERT_TRUE(duration.has_value());
    EXPECT_EQ(duration->Seconds(), 3);
}

TEST(Mp3Duration, NoLengthForWhatHoldsNoFrames) {
    EXPECT_FALSE(Mp3DurationOfBytes(""));
    EXPECT_FALSE(Mp3DurationOfBytes("This is a text file, not a song.\n"));
    // A header alone that no second frame follows, inside other bytes.
    EXPECT_FALSE(Mp3DurationOfBytes(std::string(50, 'x') + SilentMp3Bytes(0.01).substr(0, 4) + std::string(50, 'x')));
    TempFolder folder;
    EXPECT_FALSE(ReadMp3Duration(folder.Path() + "gone.mp3"));
    NonRegularFiles others(folder.Path());
    for (const std::string& path : others.Paths()) EXPECT_FALSE(ReadMp3Duration(path)) << path;
    EXPECT_FALSE(others.SomeoneWaitedOnTheFifo());
}

}  // namespace

// What becomes a song: a file of MPEG audio frames from its start or after stray bytes of up
// to 64 KiB, or with an ID3v2 tag; not a text, a picture, a WAV file or an empty file named
// ".mp3", nor a lone frame header that the frame after it does not confirm. The answer is
// the same from the file's first bytes alone and from the tag reader's one opening of it.
TEST(Mp3Duration, AFileHoldsMpegAudioByItsFirstBytes) {
    TempFolder folder;
    const std::string silence = SilentMp3Bytes(1.0);
    std::string problem;
    const std::string tonePath = folder.Path() + "tone.mp3";
    ASSERT_TRUE(WriteToneMp3(tonePath, 1.0, 440, problem)) << problem;
    std::string oneFrameHeader = silence.substr(0, 4) + std::string(2000, 'x');
    const struct {
        const char* Name;
        std::string Bytes;
        bool HoldsAudio;
    } cases[] = {
        {"silence", silence, true},
        {"a tone from lame", ReadBytes(tonePath), true},
        {"an ID3v2 tag before it", std::string("ID3\x03\0\0\0\0\0\x10", 10) + std::string(16, '\0') + silence, true},
        {"an ID3v2 tag alone", std::string("ID3\x04\0\0\0\0\0\x10", 10) + std::string(16, '\0'), true},
        {"one frame, the whole file", silence.substr(0, 384), true},
        {"10 KiB of stray bytes first", std::string(10 << 10, 'x') + silence, true},
        {"70 KiB of stray bytes first", std::string(70 << 10, 'x') + silence, false},
        {"a text", "Just some text that someone named .mp3\n", false},
        {"a JPEG picture", "\xFF\xD8\xFF\xE0" + std::string("\0\x10JFIF\0", 7) + std::string(3000, '\xFF'), false},
        {"a WAV file", WavToneBytes(), false},
        {"an empty file", "", false},
        {"a frame header the next bytes do not confirm", oneFrameHeader, false},
    };
    SongTagReader reader;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The frames' own test; the tag reader takes an ID3v2 tag for audio as well.
        if (!c.Bytes.starts_with("ID3")) {
            EXPECT_EQ(StartsWithMpegAudio(c.Bytes, c.Bytes.size()), c.HoldsAudio);
            EXPECT_EQ(StartsWithMpegAudio(std::string_view(c.Bytes).substr(0, MpegAudioCheckBytes), c.Bytes.size()),
                      c.HoldsAudio);
        }
        const std::string path = folder.Path() + "file.mp3";
        WriteBytes(path, c.Bytes);
        EXPECT_EQ(reader.HoldsMpegAudio(path), c.HoldsAudio);
        SongTags tags;
        ASSERT_TRUE(reader.Read(path, tags));
        EXPECT_EQ(tags.HoldsMpegAudio, c.HoldsAudio);
    }
    EXPECT_FALSE(reader.HoldsMpegAudio(folder.Path() + "gone.mp3"));
    EXPECT_FALSE(reader.HoldsMpegAudio(folder.Make("a folder.mp3")));
}
