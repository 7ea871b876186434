#include <gtest/gtest.h>
#include <mpg123.h>

#include <optional>

#include "support/NonRegularFiles.h"
#include "support/SilentMp3.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "support/ToneMp3.h"
#include "tags/Mp3Duration.h"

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
