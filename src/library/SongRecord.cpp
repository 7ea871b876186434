#include "library/SongRecord.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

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

bool ForEachSongRecordInFile(const std::string& path, const std::function<bool(const SongRecordView&)>& each) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) return false;
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(descriptor);
        return false;
    }
    // A piece holds the largest record there can be (twelve fields of 64 KiB) with room to
    // spare.
    constexpr std::size_t PieceBytes = std::size_t{1} << 20;
    static_assert(PieceBytes > SongFieldCount * (2 + MaximumFieldBytes));
    auto left = static_cast<std::uint64_t>(info.st_size);
    // A small file is read in one piece of its own size.
    const auto pieceBytes = static_cast<std::size_t>(std::min<std::uint64_t>(PieceBytes, left));
    std::string piece(pieceBytes, '\0');
    std::size_t filled = 0;
    bool ok = true;
    bool wanted = true;
    while (wanted && left > 0) {
        const ssize_t got = ::read(descriptor, piece.data() + filled, std::min<std::uint64_t>(pieceBytes - filled, left));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            ok = got == 0;  // a file cut short while read ends like a file of that length
            break;
        }
        filled += static_cast<std::size_t>(got);
        left -= static_cast<std::uint64_t>(got);
        SongRecordReader reader(std::string_view(piece.data(), filled));
        SongRecordView record;
        while (wanted && reader.Next(record)) wanted = each(record);
        // The start of a record that goes on in the next piece moves to the front.
        std::memmove(piece.data(), piece.data() + reader.Consumed(), filled - reader.Consumed());
        filled -= reader.Consumed();
    }
    ::close(descriptor);
    return ok;
}
