#include "library/SongRecord.h"

namespace {

// The field number held at each position of a record on disk.
constexpr std::array<int, SongFieldCount> FieldAtPosition = {FileName, Directory, RecordNumber, Present, Rank, 6, 7, 8, 9, 10, 11, 12};

void AppendField(std::string& out, std::string_view text) {
    out += static_cast<char>(text.size() & 0xFF);
    out += static_cast<char>((text.size() >> 8) & 0xFF);
    out.append(text);
}

}  // namespace

bool AppendSongRecord(std::string& out, std::string_view directory, std::string_view fileName, std::string_view present,
                      std::string_view recordNumber, std::string_view rank) {
    for (const std::string_view field : {directory, fileName, present, recordNumber, rank}) {
        if (field.size() > MaximumFieldBytes) return false;
    }
    AppendField(out, fileName);
    AppendField(out, directory);
    AppendField(out, recordNumber);
    AppendField(out, present);
    AppendField(out, rank);
    out.append(2 * (SongFieldCount - 5), '\0');
    return true;
}

bool SongRecordReader::Next(SongRecordView& record) {
    std::size_t at = Position;
    for (const int field : FieldAtPosition) {
        if (Bytes.size() - at < 2) return false;
        const std::size_t length = static_cast<unsigned char>(Bytes[at]) | (static_cast<std::size_t>(static_cast<unsigned char>(Bytes[at + 1])) << 8);
        at += 2;
        if (Bytes.size() - at < length) return false;
        record[static_cast<std::size_t>(field - 1)] = Bytes.substr(at, length);
        at += length;
    }
    Position = at;
    return true;
}
