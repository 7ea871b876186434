#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The songs a playlist file of another player names, as it names them: a path (absolute,
// relative to the list's folder, or a Windows path of the computer the list was made on) or
// a file:// URL, in the list's order, each once per place it has in the list. Which file each
// stands for is PlaylistSongFinder's question.
//
// The kinds people arrive with:
// - M3U and extended M3U (.m3u, .m3u8): one entry a line, lines starting with "#" are
//   comments or #EXTINF details. An .m3u8 is UTF-8; an .m3u is UTF-8 when its bytes are,
//   else Windows-1252, as older players wrote it.
// - PLS (.pls): "FileN=entry" lines of a "[playlist]" section, in the order of their N.
// - XSPF (.xspf): the <location> of each <track>, its XML escapes undone.
// A file of another extension is read as the kind its first bytes say, else as M3U.
enum class PlaylistKind { M3U, M3U8, PLS, XSPF };

// The largest playlist read: about 400,000 entries of long paths. A larger file is no list a
// person made, and is refused rather than held in memory.
inline constexpr std::uint64_t MaxPlaylistFileBytes = 64u << 20;

struct PlaylistRead {
    bool Read = false;                 // false: the file is missing, no regular file, or too large
    std::vector<std::string> Entries;  // UTF-8; an entry holding a NUL byte is left out
};

PlaylistKind PlaylistKindOf(const std::string& path, std::string_view firstBytes);

// Reads the playlist at `path`. Never waits on a FIFO or a device, never reads more than
// MaxPlaylistFileBytes.
PlaylistRead ReadPlaylistFile(const std::string& path);

// The entries of a playlist's text of the given kind.
std::vector<std::string> PlaylistEntriesOfText(std::string_view text, PlaylistKind kind);

// True for a file name that names a playlist this reader takes (.m3u, .m3u8, .pls, .xspf,
// in any letter case).
bool IsPlaylistFileName(std::string_view name);
