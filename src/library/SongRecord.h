#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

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
// fields, each a 16-bit little-endian byte count followed by that many bytes.
inline constexpr std::size_t MaximumFieldBytes = 0xFFFF;

// Appends one record in the file layout; false (and nothing appended) when a field is too
// long for its 16-bit byte count. The reserved fields are always written empty.
bool AppendSongRecord(std::string& out, std::string_view directory, std::string_view fileName,
                      std::string_view present, std::string_view recordNumber, std::string_view rank);

// The field number held at each place of a record in the file.
inline constexpr std::array<int, SongFieldCount> FieldAtPlace = {FileName, Directory, RecordNumber, Present, Rank, 6, 7, 8, 9, 10, 11, 12};

// Walks the records of a records file's bytes in file order. An incomplete record at the
// very end (a truncated file) is not handed out.
class SongRecordReader {
public:
    explicit SongRecordReader(std::string_view bytes) : Bytes(bytes) {}
    // Fills `record` with the next complete record; false at the end. Inline: a load of a
    // large library calls it for every record.
    bool Next(SongRecordView& record) {
        std::size_t at = Position;
        for (std::size_t place = 0; place < SongFieldCount; ++place) {
            if (Bytes.size() - at < 2) return false;
            const std::size_t length = static_cast<unsigned char>(Bytes[at]) | static_cast<std::size_t>(static_cast<unsigned char>(Bytes[at + 1])) << 8;
            at += 2;
            if (Bytes.size() - at < length) return false;
            record[static_cast<std::size_t>(FieldAtPlace[place] - 1)] = std::string_view(Bytes.data() + at, length);
            at += length;
        }
        Position = at;
        return true;
    }

    // The bytes taken by the records handed out so far.
    std::size_t Consumed() const { return Position; }

private:
    std::string_view Bytes;
    std::size_t Position = 0;
};

// Hands every complete record of the records file at `path` to `each`, in file order,
// until `each` returns false. The file is read piece by piece, never held whole: loading a
// library then needs no second copy of the file beside the table (for 100,000 songs, 9 MB
// of memory that would be touched once and given back). Reads no more than the file's
// size when it was opened. False when the path is not a regular file (a folder, a device,
// a pipe: opening never waits for a writer) or cannot be read to its end; the records
// handed out before a read error were whole, but not all.
bool ForEachSongRecordInFile(const std::string& path, const std::function<bool(const SongRecordView&)>& each);
