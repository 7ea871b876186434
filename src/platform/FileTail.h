#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The file work of a block kept at the very end of a file (the ID3v1 tag of a song), and of
// the reads at any offset of a song's tags. All of it takes only regular files: a folder, a
// device or a named pipe is refused without waiting, since opening a pipe for reading would
// wait for a writer that never comes.

// Reads the last `tail.size()` bytes of the file into `tail` when the file is longer than
// that; a shorter file is not read. The file's size, or nothing when the file cannot be
// opened, is not a regular file, or cannot be read.
std::optional<std::uint64_t> ReadFileTail(const std::string& path, std::span<char> tail);

// A regular file held open for reads at any offset, for a reader that skips what it does not
// need (the pictures inside a song's tag). Refuses what ReadFileTail refuses, without waiting.
class FileReadAtOffsets {
public:
    explicit FileReadAtOffsets(const std::string& path);
    ~FileReadAtOffsets();
    FileReadAtOffsets(const FileReadAtOffsets&) = delete;
    FileReadAtOffsets& operator=(const FileReadAtOffsets&) = delete;

    // Whether the file was opened: it is there, a regular file, and may be read.
    bool IsOpen() const { return Descriptor >= 0; }
    // The file's size when it was opened.
    std::uint64_t Size() const { return FileSize; }
    // The time of its last change then (its modification time), in nanoseconds since 1970,
    // from the same fstat: what tells whether a tagger wrote it since.
    std::int64_t ChangedNanoseconds() const { return Changed; }
    // Fills `bytes` from `offset` on; false when the file is not open or ends before they are all read.
    bool ReadAt(std::uint64_t offset, std::span<char> bytes);

    // The bytes read through this class on the calling thread since it started: what a test
    // of a reader that skips counts.
    static std::uint64_t BytesReadOnThisThread();
    // The files opened through this class on the calling thread since it started: what a
    // test of a reader that must leave a file alone counts.
    static std::uint64_t OpensOnThisThread();

private:
    int Descriptor = -1;
    std::uint64_t FileSize = 0;
    std::int64_t Changed = 0;
};

// A file's size and the time of its last change (as FileReadAtOffsets tells them), asked
// of the file system without opening it; none when it is no regular file or is not there.
struct FileSizeAndChange {
    std::uint64_t Size = 0;
    std::int64_t ChangedNanoseconds = 0;
};
std::optional<FileSizeAndChange> SizeAndChangeOfFile(const std::string& path);

enum class TailBlockWrite {
    Written,
    NotARegularFile,  // missing, or not a regular file: nothing was opened for writing
    Failed,           // cannot be opened for writing, or the write or the flush failed
};

// Writes `block` into the file in place: over its last block.size() bytes when the file is
// longer than the block and those bytes start with `replacedMarker` (an empty marker never
// matches), otherwise after its last byte. Then flushes the file to the disk. Nothing else
// of the file is read or written, so hard links and the file's other names stay. When the
// write or the flush fails the file is given back its old end: an appended block is cut
// off again, an overwritten one written back.
TailBlockWrite WriteTailBlock(const std::string& path, std::string_view block, std::string_view replacedMarker);
