#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Every file the program writes goes through here: the new content is written to a
// temporary file in the same folder, flushed to the disk and renamed over the old file, so
// a crash or a full disk leaves either the old file or the new one, never a mixture.
// A symbolic link is followed: its target is replaced and the link stays. The new file
// keeps the permission bits of the file it replaces. Only a regular file is ever replaced:
// when the path (or the link's target) is a device, a FIFO, a folder or a socket, the save
// fails (errno EISDIR for a folder, EINVAL for the others) and it stays as it was.
//
// A file whose owner has no write permission is one the user made read-only: it is not
// replaced, as a write into it would fail. The owner's write bit decides, not a permission
// check, because the administrator passes every permission check and would otherwise
// replace it all the same.
//
// The temporary file is the target's name followed by ".ovrane-" and six letters or
// digits, held under an exclusive advisory lock (flock) while the save runs. A save that
// was killed leaves its temporary file unlocked; the next save of the same file removes
// every such file of that target nobody holds locked. Other files, even similar names, are
// never touched.
// Returns false (and leaves the old file as it was) when anything fails.
bool ReplaceFileAtomically(const std::string& path, std::string_view content);

// The same replace for content made piece by piece: `produce` hands each piece to the
// writer it is given, in order, and says whether it made the whole content. A large file
// (the records file of a big library) is then never held whole in memory beside what it
// is made from. When `produce` or a write fails, false, and the old file stays as it was.
using ContentPieceWriter = std::function<bool(std::string_view piece)>;
bool ReplaceFileAtomicallyInPieces(const std::string& path,
                                   const std::function<bool(const ContentPieceWriter& write)>& produce);

// Several files replaced as ReplaceFileAtomically replaces one, with one flush of their
// file system for all of them in place of a flush of each (a flush costs a disk's turn, and
// an edit of a thousand songs' tags would otherwise wait for a thousand): Add writes each new
// content to its locked temporary file beside its file; Commit flushes the file systems that
// hold them (syncfs), and only then renames each over its file and flushes the folders. A
// crash before a file's rename leaves that file as it was; a file whose Add failed (errno
// says why) is left as it was, and every file is when the flush fails. The temporary files
// stay open until Commit: a batch holds a few dozen at most.
class AtomicReplaceBatch {
public:
    AtomicReplaceBatch() = default;
    ~AtomicReplaceBatch();
    AtomicReplaceBatch(const AtomicReplaceBatch&) = delete;
    AtomicReplaceBatch& operator=(const AtomicReplaceBatch&) = delete;

    // Removes what killed saves of these files left beside them, as a save of each file by
    // itself does, with one listing of each folder: a save of each by itself would list a
    // folder of a thousand songs a thousand times. To be called before their Adds.
    void RemoveLeftovers(const std::vector<std::string>& paths);
    bool Add(const std::string& path, std::string_view content);
    // Whether each file added was replaced, in the order of the Adds that succeeded; the batch
    // is empty afterwards. errno tells why of the last one that was not.
    std::vector<bool> Commit();
    std::size_t Size() const { return Files.size(); }

private:
    struct Pending {
        std::string Target, Temporary;
        int Descriptor = -1;
    };
    std::vector<Pending> Files;
};

// Reads a stored file whole: the settings, the records file, the folder list, a jukebox
// file, the tip and help files. Anything that is not a regular file (a FIFO named like one,
// a device, a folder) is refused without being opened, so the read can neither wait for
// ever nor run without end, and no more bytes are read than the file had when it was
// opened. False, and `content` unchanged, when the file is refused or cannot be read.
bool ReadRegularFile(const std::string& path, std::string& content);

// A stored file read in pieces, for a reader that makes something of the bytes as they come
// and need not hold the whole file beside it. It refuses what ReadRegularFile refuses, and
// never reads beyond the size the file had when it was opened.
class RegularFileReader {
public:
    explicit RegularFileReader(const std::string& path);
    ~RegularFileReader();
    RegularFileReader(const RegularFileReader&) = delete;
    RegularFileReader& operator=(const RegularFileReader&) = delete;

    bool IsOpen() const { return Descriptor >= 0; }
    // The size the file had when it was opened.
    std::uint64_t Size() const { return FileSize; }
    // Up to `count` bytes into `bytes`: how many were read, 0 at the end (also of a file cut
    // short meanwhile), -1 when reading failed.
    long Read(char* bytes, std::size_t count);
    // The system's error number of a failed opening or read (0 when it was not one of the
    // system's: the path named no regular file), so a reader can say why.
    int ErrorNumber() const { return Error; }

private:
    int Descriptor = -1;
    int Error = 0;
    std::uint64_t FileSize = 0;
    std::uint64_t Left = 0;
};

// Reads a file of the system's own (/proc, /sys) to its end, whatever size it claims: those
// report 0 or a page. Stored files are read with ReadRegularFile. False when it cannot be
// opened or read.
bool ReadWholeFile(const std::string& path, std::string& content);

// True for an existing regular file (false for a folder, a malformed path, a missing drive).
bool FileExists(const std::string& path);

// True for an existing folder.
bool FolderExists(const std::string& path);
