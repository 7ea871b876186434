#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// How long an MP3 file plays, read from its own frame headers: four bytes a frame tell it, at
// a small part of what decoding the audio would cost, and the organizer stays apart from the
// decoder, which only the player program links.
//
// An ID3v2 tag at the start is passed over. When the first frame is a Xing, Info or VBRI
// frame (what encoders put first to tell the frame count), its count is taken, unless the
// byte count beside it says the file was cut short; otherwise every frame is counted up to
// the ID3v1, APE or Lyrics tag at the end, stray bytes between frames passed over.
struct Mp3Duration {
    std::uint64_t Samples = 0;  // per channel
    int SampleRate = 0;         // Hz

    // Whole seconds, rounded to the nearest.
    long Seconds() const;
};

// None for a file that holds no run of MPEG audio frames (not an MP3, empty), and for one
// that cannot be read or is no regular file (a FIFO is refused, never waited on).
std::optional<Mp3Duration> ReadMp3Duration(const std::string& path);

// The same over bytes in memory.
std::optional<Mp3Duration> Mp3DurationOfBytes(std::string_view bytes);

// Whether a file holds MPEG audio by its first bytes: a frame header within its first
// MpegAudioSearchBytes that is found as the duration's walk finds its first frame (followed
// by another of the same stream where its length says, by an end tag or by the file's end).
// A text, a picture or a WAV file named ".mp3" has none. `start` holds the file's first bytes
// (MpegAudioCheckBytes of them, or the whole file, for a sure answer); `fileSize` is the
// whole file's.
inline constexpr std::size_t MpegAudioSearchBytes = 64 * 1024;
inline constexpr std::size_t MpegAudioCheckBytes = MpegAudioSearchBytes + 4 * 1024;  // the longest frame after it
bool StartsWithMpegAudio(std::string_view start, std::uint64_t fileSize);

// How long a song plays by its first audio frame alone, for a reader that has the bytes after
// the song's ID3v2 tag at hand and will not walk the file: `audio` holds the first of them
// (a few KiB), `audioBytes` how many the audio takes up to the file's end or its ID3v1
// block. The first frame's Xing, Info or VBRI frame count gives the length where the encoder
// wrote one; otherwise the audio's bytes over the frame's bit rate (exact for a constant bit
// rate, an estimate for a variable one without such a frame). None without a frame.
std::optional<long> SecondsByFirstFrame(std::string_view audio, std::uint64_t audioBytes);
