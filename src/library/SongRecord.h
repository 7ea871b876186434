#pragma once

#include <array>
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

// Walks the records of a records file's bytes in file order. An incomplete record at the
// very end (a truncated file) is not handed out.
class SongRecordReader {
public:
    explicit SongRecordReader(std::string_view bytes) : Bytes(bytes) {}
    // Fills `record` with the next complete record; false at the end.
    bool Next(SongRecordView& record);

private:
    std::string_view Bytes;
    std::size_t Position = 0;
};
