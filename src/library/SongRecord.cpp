#include "library/SongRecord.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/AtomicFile.h"

namespace {

char* PutField(char* out, std::string_view text) {
    out[0] = static_cast<char>(text.size() & 0xFF);
    out[1] = static_cast<char>((text.size() >> 8) & 0xFF);
    if (!text.empty()) std::memcpy(out + 2, text.data(), text.size());
    return out + 2 + text.size();
}

}  // namespace

char* PutSongRecord(char* out, std::string_view directory, std::string_view fileName, std::string_view present,
                    std::string_view recordNumber, std::string_view rank) {
    out = PutField(out, fileName);
    out = PutField(out, directory);
    out = PutField(out, recordNumber);
    out = PutField(out, present);
    out = PutField(out, rank);
    // The reserved fields' empty byte counts.
    constexpr std::size_t ReservedBytes = 2 * (SongFieldCount - 5);
    std::memset(out, 0, ReservedBytes);
    return out + ReservedBytes;
}

char* PutSongRecord(char* out, std::string_view directory, std::string_view fileName, std::string_view present,
                    std::string_view recordNumber, std::string_view rank, const KeptFieldTexts& kept) {
    out = PutField(out, fileName);
    out = PutField(out, directory);
    out = PutField(out, recordNumber);
    out = PutField(out, present);
    out = PutField(out, rank);
    for (const std::string_view text : kept) out = PutField(out, text);
    return out;
}

bool KeptFieldsFit(const KeptFieldTexts& kept) {
    return std::all_of(kept.begin(), kept.end(),
                       [](std::string_view text) { return text.size() <= MaximumFieldBytes; });
}

std::size_t KeptFieldBytes(const KeptFieldTexts& kept) {
    std::size_t bytes = 2 * kept.size();
    for (const std::string_view text : kept) bytes += text.size();
    return bytes;
}

bool SongRecordFits(std::string_view directory, std::string_view fileName, std::string_view present,
                    std::string_view recordNumber, std::string_view rank) {
    return std::max({directory.size(), fileName.size(), present.size(), recordNumber.size(), rank.size()}) <=
           MaximumFieldBytes;
}

bool AppendSongRecord(std::string& out, std::string_view directory, std::string_view fileName, std::string_view present,
                      std::string_view recordNumber, std::string_view rank) {
    if (!SongRecordFits(directory, fileName, present, recordNumber, rank)) return false;
    // The whole record in one step: growing the text field by field costs more than the
    // rest of a save.
    const std::size_t at = out.size();
    out.resize(at + SongRecordBytes(directory, fileName, present, recordNumber, rank));
    PutSongRecord(out.data() + at, directory, fileName, present, recordNumber, rank);
    return true;
}

bool ForEachSongRecordInFile(const std::string& path, const std::function<bool(const SongRecordView&)>& each) {
    return ForEachSongRecordInFileKept(
        path, [](const std::shared_ptr<const char[]>&) {}, each);
}

SongRecordBlocks::Filling SongRecordBlocks::Fill() {
    // The largest record (twelve fields of 64 KiB) fits in a block after the start of a
    // record carried over from the block before, which is always shorter.
    constexpr std::size_t BlockBytes = std::size_t{16} << 20;
    static_assert(BlockBytes >= 2 * SongFieldCount * (2 + MaximumFieldBytes));
    if (AtEnd || Unread == 0) return Filling::AtEnd;
    const std::size_t carriedBytes = Filled - Carried;
    const auto blockBytes = static_cast<std::size_t>(std::min<std::uint64_t>(carriedBytes + Unread, BlockBytes));
    std::shared_ptr<char[]> block = std::make_shared_for_overwrite<char[]>(blockBytes);
    if (carriedBytes > 0) std::memcpy(block.get(), Block.get() + Carried, carriedBytes);
    Block = std::move(block);
    Filled = carriedBytes;
    Carried = 0;
    while (Filled < blockBytes) {
        const long got = File.Read(Block.get() + Filled, blockBytes - Filled);
        if (got < 0) return Filling::Failed;
        if (got == 0) {  // a file cut short while read ends like a file of that length
            AtEnd = true;
            break;
        }
        Filled += static_cast<std::size_t>(got);
        Unread -= static_cast<std::uint64_t>(got);
    }
    return Filling::Filled;
}
