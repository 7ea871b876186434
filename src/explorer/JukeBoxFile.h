#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "explorer/Folder.h"

// The bytes of a jukebox file (*.juk). All numbers are little-endian.
//
//   header   8 bytes  magic "OVRJUKE" followed by byte 0x1A
//            4 bytes  format version (1)
//            8 bytes  payload size in bytes
//            4 bytes  CRC-32C of the payload
//   payload  4 bytes  folder count
//            then every folder in display order (a folder before its sub-folders):
//              4 bytes  parent: 0 for a root folder, else 1 + the parent's place in this list
//              4 + 4    image, selected image (signed)
//              text     4-byte byte count, then the bytes
//              4 bytes  song count, then each song in list order:
//                         text, key (each a 4-byte byte count and the bytes),
//                         image, selected image (4 bytes each, signed)
//
// A folder's place among its siblings is its order in the list. The checksum and the exact
// payload size catch a file cut short or changed; every count is checked against the bytes
// that are left before anything is made, so a damaged file never causes a huge allocation.
namespace JukeBoxFile {

inline constexpr std::string_view Magic{"OVRJUKE\x1A", 8};
inline constexpr std::uint32_t Version = 1;
inline constexpr std::size_t HeaderSize = 24;
// No payload is larger: a jukebox of a million songs, each filed in every category folder,
// takes a few hundred MiB. The header says how large a file claims to be, so a huge file of
// anything (a disk image named like a jukebox) is refused before it is read or held.
inline constexpr std::uint64_t MaxPayloadBytes = std::uint64_t{1} << 30;

// What reading a file as a jukebox came to: read whole, or why not, in words for the person
// who asked for the file.
struct ReadOutcome {
    enum class Problem {
        None,
        NoSuchFile,
        Folder,
        NotAPlainFile,  // a device, a FIFO, a socket
        CannotOpen,     // ErrorNumber says why
        Empty,
        NotAJukeBox,  // no header of this program's: another kind of file, or a damaged header
        UnknownVersion,
        TooLarge,
        CutShort,
        LongerThanItsJukeBox,
        Damaged,     // the checksum or the tree is wrong
        ReadFailed,  // ErrorNumber says why; 0 when the file grew shorter while it was read
    };
    Problem What = Problem::None;
    int ErrorNumber = 0;

    bool WasRead() const { return What == Problem::None; }
    // A plain reason ending in a full stop ("its content is damaged."); "" when it was read.
    std::string Reason() const;
};

// The one message for a file that was not read: "PATH cannot be read as a jukebox: REASON".
std::string CannotReadMessage(const std::string& path, const ReadOutcome& outcome);

// The file content for a tree with these root folders, handed to `write` piece by piece in
// order; false as soon as `write` refuses a piece, and false before anything is handed on
// when the payload would be larger than MaxPayloadBytes: a file that could not be read back
// is never written.
bool WriteInPieces(const std::vector<std::unique_ptr<Folder>>& roots,
                   const std::function<bool(std::string_view)>& write);

// The same content whole.
std::string Bytes(const std::vector<std::unique_ptr<Folder>>& roots);

// The root folders a file holds; false (and `roots` untouched) when the bytes are not a
// whole, unchanged jukebox file of a version this program reads.
bool Parse(std::string_view bytes, std::vector<std::unique_ptr<Folder>>& roots);

// The same for the file at `path`. A file that is not regular is refused unopened, and
// nothing beyond the size it had when opened is read. A file whose header is right is read
// whole before its content is judged, into memory of its size.
//
// Either way the folders' songs are kept as the bytes of their records (StoredSongs.h) and
// made only when asked for; every record is checked to lie whole in the payload first, so
// what is true of a file does not depend on which songs are ever asked for: a file read is
// whole, and nothing found later can show it damaged.
bool ReadFile(const std::string& path, std::vector<std::unique_ptr<Folder>>& roots);
// The same read, saying why a file was not read. The header and the file's size are judged
// before any payload is read: an empty, foreign, huge or cut-short file is refused at once.
ReadOutcome ReadFileSayingWhy(const std::string& path, std::vector<std::unique_ptr<Folder>>& roots);

}  // namespace JukeBoxFile
