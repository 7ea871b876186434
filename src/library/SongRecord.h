#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/AtomicFile.h"

// The twelve text fields of a song record, numbered as everywhere in the program.
enum SongField : int {
    Directory = 1,     // the folder as listed, ending with the separator; "0" for a missing song
    FileName = 2,      // the listed name with its extension; "0" for a missing song
    Present = 3,       // "1" present at the last check, "0" missing
    RecordNumber = 4,  // decimal; equals the row after maintenance
    Rank = 5,          // "2" (worst) .. "7" (best)
};
inline constexpr int SongFieldCount = 12;

// The fields of one record as read from a file, by field number (index = field - 1); they
// point into the file's bytes.
using SongRecordView = std::array<std::string_view, SongFieldCount>;

// The records file is a plain run of records without a header. A record is twelve fields
// in the order FileName, Directory, RecordNumber, Present, Rank, then the seven reserved
// fields, each a 16-bit little-endian byte count followed by that many bytes. The seven
// that follow Rank hold what the library keeps of the song's tags (KeptSongTags.h); a
// library saved before they were kept has them empty.
inline constexpr std::size_t MaximumFieldBytes = 0xFFFF;
inline constexpr int FirstKeptField = 6;
inline constexpr std::size_t KeptFieldCount = SongFieldCount - 5;
// The texts of the fields 6 to 12 of a record, in field order.
using KeptFieldTexts = std::array<std::string_view, KeptFieldCount>;

// Appends one record in the file layout; false (and nothing appended) when a field is too
// long for its 16-bit byte count. The reserved fields are always written empty.
bool AppendSongRecord(std::string& out, std::string_view directory, std::string_view fileName, std::string_view present,
                      std::string_view recordNumber, std::string_view rank);

// Whether each of these fields fits the file's 16-bit byte count (MaximumFieldBytes).
bool SongRecordFits(std::string_view directory, std::string_view fileName, std::string_view present,
                    std::string_view recordNumber, std::string_view rank);
bool KeptFieldsFit(const KeptFieldTexts& kept);
// The bytes the fields 6 to 12 take in the file.
std::size_t KeptFieldBytes(const KeptFieldTexts& kept);
// The bytes of the record of these fields, which fit.
inline std::size_t SongRecordBytes(std::string_view directory, std::string_view fileName, std::string_view present,
                                   std::string_view recordNumber, std::string_view rank) {
    return 2 * SongFieldCount + directory.size() + fileName.size() + present.size() + recordNumber.size() + rank.size();
}
// Writes that record at `out`, which has room for SongRecordBytes; returns its end.
char* PutSongRecord(char* out, std::string_view directory, std::string_view fileName, std::string_view present,
                    std::string_view recordNumber, std::string_view rank);
// The same with the fields 6 to 12 of `kept`, which fit, in place of empty ones.
char* PutSongRecord(char* out, std::string_view directory, std::string_view fileName, std::string_view present,
                    std::string_view recordNumber, std::string_view rank, const KeptFieldTexts& kept);

// The field number held at each place of a record in the file.
inline constexpr std::array<int, SongFieldCount> FieldAtPlace = {FileName, Directory, RecordNumber, Present, Rank, 6, 7,
                                                                 8,        9,         10,           11,      12};

// Walks the records of a records file's bytes in file order. An incomplete record at the
// very end (a truncated file) is not handed out.
class SongRecordReader {
public:
    explicit SongRecordReader(std::string_view bytes) : Bytes(bytes) {}
    // Fills `record` with the next complete record; false at the end. Inline: a load of a
    // large library calls it for every record.
    bool Next(SongRecordView& record) {
        const char* at = Bytes.data() + Position;
        const char* const end = Bytes.data() + Bytes.size();
        // The five fields in use, then the reserved ones, which every save writes empty:
        // seven zero byte counts are passed over in one comparison.
        constexpr std::size_t ReservedPlaces = SongFieldCount - 5;
        constexpr char NoReservedBytes[2 * ReservedPlaces] = {};
        static_assert(FieldAtPlace[0] == FileName && FieldAtPlace[1] == Directory && FieldAtPlace[2] == RecordNumber &&
                      FieldAtPlace[3] == Present && FieldAtPlace[4] == Rank && FieldAtPlace[5] == 6 &&
                      FieldAtPlace[SongFieldCount - 1] == SongFieldCount);
        if (!TakeField(at, end, record[FileName - 1]) || !TakeField(at, end, record[Directory - 1]) ||
            !TakeField(at, end, record[RecordNumber - 1]) || !TakeField(at, end, record[Present - 1]) ||
            !TakeField(at, end, record[Rank - 1]))
            return false;
        const auto reserved = record.begin() + 5;  // the fields 6 to 12 are in their places
        if (static_cast<std::size_t>(end - at) >= sizeof NoReservedBytes &&
            std::memcmp(at, NoReservedBytes, sizeof NoReservedBytes) == 0) {
            // Empty views into the bytes, each where its text would stand: a caller that
            // keeps the fields' places finds every byte count in place.
            for (auto field = reserved; field != record.end(); ++field) {
                *field = std::string_view(at + 2, 0);
                at += 2;
            }
        } else {
            for (auto field = reserved; field != record.end(); ++field) {
                if (!TakeField(at, end, *field)) return false;
            }
        }
        Position = static_cast<std::size_t>(at - Bytes.data());
        return true;
    }

    // The bytes taken by the records handed out so far.
    std::size_t Consumed() const { return Position; }

private:
    // The field at `at` (its byte count and bytes), moving past it; false when the bytes end
    // before it does.
    static bool TakeField(const char*& at, const char* end, std::string_view& field) {
        if (end - at < 2) return false;
        const auto* count = reinterpret_cast<const unsigned char*>(at);
        const std::size_t length = count[0] | std::size_t{count[1]} << 8;
        at += 2;
        if (static_cast<std::size_t>(end - at) < length) return false;
        field = std::string_view(at, length);
        at += length;
        return true;
    }

    std::string_view Bytes;
    std::size_t Position = 0;
};

// Hands every complete record of the records file at `path` to `each`, in file order,
// until `each` returns false: ForEachSongRecordInFileKept (below) for a caller that keeps
// none of the texts. Reads no more than the file's size when it was opened. False when the
// path is not a regular file (a folder, a device, a pipe: opening never waits for a
// writer) or cannot be read to its end; the records handed out before a read error were
// whole, but not all.
bool ForEachSongRecordInFile(const std::string& path, const std::function<bool(const SongRecordView&)>& each);

// The records file read into blocks that are never reused, for a caller that keeps the
// records' texts where they were read (ForEachSongRecordInFileKept). A block holds the
// rest of the file up to 16 MiB, so a library of up to some 150,000 songs is one block of
// the file's size, read in one step; a larger or damaged file is read block by block and
// takes memory only as far as its records are taken. The start of a record that a block
// cuts off begins the next block.
class SongRecordBlocks {
public:
    enum class Filling { Filled, AtEnd, Failed };

    explicit SongRecordBlocks(const std::string& path) : File(path), Unread(File.Size()) {}
    // False when the path is not a regular file (see ForEachSongRecordInFile).
    bool IsOpen() const { return File.IsOpen(); }
    // Reads the next block; AtEnd when the file has nothing more (a record cut off at its
    // end is not handed out), Failed when it could not be read.
    Filling Fill();
    // The bytes of the block that Fill read, from its first record on.
    std::string_view Bytes() const { return std::string_view(Block.get(), Filled); }
    const std::shared_ptr<char[]>& Shared() const { return Block; }
    // The bytes of Bytes() taken by whole records; the rest begins the next block.
    void Consumed(std::size_t bytes) { Carried = bytes; }

private:
    RegularFileReader File;
    std::uint64_t Unread;
    std::shared_ptr<char[]> Block;
    std::size_t Filled = 0;
    std::size_t Carried = 0;  // where the cut-off record starts in Block
    bool AtEnd = false;
};

// ForEachSongRecordInFile for a caller that keeps the records' texts: `keep` is handed
// each block (a std::shared_ptr<const char[]>) before the first record that lies in it,
// and the views of a record stay valid as long as its block is kept. A block in which no
// record is handed out is not kept. A template: a load calls `each` for every record.
template <typename Keep, typename Each>
bool ForEachSongRecordInFileKept(const std::string& path, Keep&& keep, Each&& each) {
    SongRecordBlocks blocks(path);
    if (!blocks.IsOpen()) return false;
    for (bool wanted = true; wanted;) {
        const SongRecordBlocks::Filling filling = blocks.Fill();
        if (filling == SongRecordBlocks::Filling::Failed) return false;
        if (filling == SongRecordBlocks::Filling::AtEnd) break;
        SongRecordReader reader(blocks.Bytes());
        SongRecordView record;
        bool kept = false;
        while (wanted && reader.Next(record)) {
            if (!kept) keep(std::shared_ptr<const char[]>(blocks.Shared()));
            kept = true;
            wanted = each(record);
        }
        blocks.Consumed(reader.Consumed());
    }
    return true;
}
