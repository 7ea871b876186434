#pragma once

#include <string>
#include <string_view>

// Whether a song file holds MP3 audio at all, told from its first bytes without decoding: an
// ID3v2 tag at its start, or an MPEG audio frame header within its first 64 KiB. A file that
// has neither (a picture, a text, a file cut to nothing) gives the player nothing to play.
enum class SongAudio { HoldsMp3Audio, NoMp3Audio, CannotBeRead };

inline constexpr std::size_t SongAudioSearchBytes = 64 * 1024;

// The file at `path`: CannotBeRead when it cannot be opened or read or is no regular file
// (a named pipe is refused, never waited on).
SongAudio CheckSongAudio(const std::string& path);

// The same over a file's first bytes (at most SongAudioSearchBytes are looked at).
bool BytesBeginMp3Audio(std::string_view firstBytes);
