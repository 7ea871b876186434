#include "library/SongRecord.h"

#include <cstring>

namespace {

// The field number held at each position of a record on disk.
constexpr std::array<int, SongFieldCount> FieldAtPosition = {FileName, Directory, RecordNumber, Present, Rank, 6, 7, 8, 9, 10, 11, 12};

char* PutField(char* out, std::string_view text) {
    out[0] = static_cast<char>(text.size() & 0xFF);
    out[1] = static_cast<char>((text.size() >> 8) & 0xFF);
    if (!text.empty()) std::memcpy(out + 2, text.data(), text.size());
    return out + 2 + text.size();
}

}  // namespace

bool AppendSongRecord(std::string& out, std::string_view directory, std::string_view fileName, std::string_view present,
                      std::string_view recordNumber, std::string_view rank) {
    for (const std::string_view field : {directory, fileName, present, recordNumber, rank}) {
        if (field.size() > MaximumFieldBytes) return false;
    }
    // The whole record in one step: a library of 100,000 songs is saved as 1.2 million
    // fields, and growing the text field by field costs more than the rest of the save.
    // The zeros of the resize are the reserved fields' empty byte counts.
    const std::size_t at = out.size();
    out.resize(at + 2 * SongFieldCount + fileName.size() + directory.size() + recordNumber.size() + present.size() + rank.size());
    char* next = out.data() + at;
    next = PutField(next, fileName);
    next = PutField(next, directory);
    next = PutField(next, recordNumber);
    next = PutField(next, present);
    PutField(next, rank);
    return true;
}

bool SongRecordReader::Next(SongRecordView& record) {
    const std::size_t size = Bytes.size();
    const char* bytes = Bytes.data();
    std::size_t at = Position;
    for (const int field : FieldAtPosition) {
        if (size - at < 2) return false;
        const std::size_t length = static_cast<unsigned char>(bytes[at]) | (static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 1])) << 8);
        at += 2;
        if (size - at < length) return false;
        record[static_cast<std::size_t>(field - 1)] = std::string_view(bytes + at, length);
        at += length;
    }
    Position = at;
    return true;
}
