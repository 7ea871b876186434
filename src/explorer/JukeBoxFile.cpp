#include "explorer/JukeBoxFile.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "explorer/FolderBuilder.h"
#include "platform/AtomicFile.h"
#include "platform/Crc32.h"

namespace {

using JukeBoxFile::HeaderSize;
using JukeBoxFile::Magic;
using JukeBoxFile::Version;

// The smallest a folder and a song can be in the payload: their numbers and empty texts.
constexpr std::size_t SmallestFolderBytes = 4 + 4 + 4 + 4 + 4;
constexpr std::size_t SmallestSongBytes = 4 + 4 + 4 + 4;

// Gathers the payload in a piece of a size that stays in the processor's cache and hands
// each full piece on; a text longer than a piece goes on by itself.
class PieceWriter {
public:
    explicit PieceWriter(const std::function<bool(std::string_view)>& hand) : Hand(hand) {}
    void U32(std::uint32_t value) {
        if (Room() < 4) Flush();
        char* at = Piece.data() + Filled;
        at[0] = static_cast<char>(value);
        at[1] = static_cast<char>(value >> 8);
        at[2] = static_cast<char>(value >> 16);
        at[3] = static_cast<char>(value >> 24);
        Filled += 4;
    }
    void Text(const std::string& text) {
        U32(static_cast<std::uint32_t>(text.size()));
        if (Room() < text.size()) Flush();
        if (text.size() > Piece.size()) {
            Pass(text);
            return;
        }
        std::memcpy(Piece.data() + Filled, text.data(), text.size());
        Filled += text.size();
    }
    // True when every piece was taken.
    bool Finish() {
        Flush();
        return Ok;
    }

private:
    std::size_t Room() const { return Piece.size() - Filled; }
    void Flush() {
        Pass(std::string_view(Piece.data(), Filled));
        Filled = 0;
    }
    void Pass(std::string_view bytes) {
        if (Ok && !bytes.empty()) Ok = Hand(bytes);
    }

    const std::function<bool(std::string_view)>& Hand;
    std::array<char, std::size_t{64} << 10> Piece;
    std::size_t Filled = 0;
    bool Ok = true;
};

void PutU32(char* at, std::uint32_t value) {
    at[0] = static_cast<char>(value);
    at[1] = static_cast<char>(value >> 8);
    at[2] = static_cast<char>(value >> 16);
    at[3] = static_cast<char>(value >> 24);
}

using FolderOrder = std::vector<std::pair<const Folder*, std::uint32_t>>;

// Display order, each folder with the place of its parent in that order.
FolderOrder DisplayOrder(const std::vector<std::unique_ptr<Folder>>& roots) {
    FolderOrder order;
    FolderOrder pending;
    for (auto root = roots.rbegin(); root != roots.rend(); ++root) pending.emplace_back(root->get(), 0);
    while (!pending.empty()) {
        const auto [folder, parent] = pending.back();
        pending.pop_back();
        order.emplace_back(folder, parent);
        const auto place = static_cast<std::uint32_t>(order.size());
        for (int position = folder->ChildCount() - 1; position >= 0; --position) pending.emplace_back(folder->Child(position), place);
    }
    return order;
}

bool WritePayload(const FolderOrder& order, const std::function<bool(std::string_view)>& hand) {
    PieceWriter writer(hand);
    writer.U32(static_cast<std::uint32_t>(order.size()));
    for (const auto& [folder, parent] : order) {
        writer.U32(parent);
        writer.U32(static_cast<std::uint32_t>(folder->Image()));
        writer.U32(static_cast<std::uint32_t>(folder->SelectedImage()));
        writer.Text(folder->Text());
        writer.U32(static_cast<std::uint32_t>(folder->SongCount()));
        for (const SongItem& song : folder->Songs()) {
            writer.Text(song.Text);
            writer.Text(song.Key);
            writer.U32(static_cast<std::uint32_t>(song.Image));
            writer.U32(static_cast<std::uint32_t>(song.SelectedImage));
        }
    }
    return writer.Finish();
}

std::uint32_t GetU32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 | std::uint32_t{b[3]} << 24;
}

// A payload held whole in memory.
class PayloadInMemory {
public:
    explicit PayloadInMemory(std::string_view bytes) : Bytes(bytes) {}
    std::size_t Left() const { return Bytes.size() - Position; }
    // The next `count` bytes, or nullptr when fewer are left.
    const char* Take(std::size_t count) {
        if (count > Left()) return nullptr;
        const char* at = Bytes.data() + Position;
        Position += count;
        return at;
    }

private:
    std::string_view Bytes;
    std::size_t Position = 0;
};

// A payload read from a file as the reader goes: a piece of a size that stays in the
// processor's cache is refilled, and every byte goes into the checksum as it comes in, so
// the file is never held whole in fresh memory beside the tree made of it. The piece is not
// zeroed (only bytes read into it are used) and grows only for a text longer than itself,
// never past the bytes the payload has left.
class PayloadInFile {
public:
    PayloadInFile(RegularFileReader& file, std::uint64_t size)
        : File(file), Size(size), Capacity(static_cast<std::size_t>(std::min<std::uint64_t>(size, PieceBytes))),
          Piece(std::make_unique_for_overwrite<char[]>(Capacity)) {}

    std::size_t Left() const { return static_cast<std::size_t>(Size - Taken); }
    // Bytes that are read already are never more than the payload has left, so most takes
    // need neither the check nor a refill.
    const char* Take(std::size_t count) {
        if (Filled - Start >= count) {
            const char* at = Piece.get() + Start;
            Start += count;
            Taken += count;
            return at;
        }
        return TakeAfterFill(count);
    }
    std::uint32_t Checksum() const { return Crc; }

private:
    static constexpr std::size_t PieceBytes = std::size_t{64} << 10;

    [[gnu::noinline]] const char* TakeAfterFill(std::size_t count) {
        if (count > Left() || !Fill(count)) return nullptr;
        const char* at = Piece.get() + Start;
        Start += count;
        Taken += count;
        return at;
    }

    // Makes at least `count` bytes ready at Start; false when the file ends or fails first.
    bool Fill(std::size_t count) {
        const std::size_t ready = Filled - Start;
        if (count > Capacity) {
            auto larger = std::make_unique_for_overwrite<char[]>(count);
            std::memcpy(larger.get(), Piece.get() + Start, ready);
            Piece = std::move(larger);
            Capacity = count;
        } else {
            std::memmove(Piece.get(), Piece.get() + Start, ready);
        }
        Start = 0;
        Filled = ready;
        while (Filled < count) {
            // Only the payload's own bytes are read, so the checksum covers exactly those.
            const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(Capacity - Filled, Size - Read));
            const long got = File.Read(Piece.get() + Filled, wanted);
            if (got <= 0) return false;  // failed, or cut short while read
            Crc = Crc32c(std::string_view(Piece.get() + Filled, static_cast<std::size_t>(got)), Crc);
            Filled += static_cast<std::size_t>(got);
            Read += static_cast<std::uint64_t>(got);
        }
        return true;
    }

    RegularFileReader& File;
    std::uint64_t Size;
    std::uint64_t Read = 0;   // payload bytes read from the file
    std::uint64_t Taken = 0;  // payload bytes handed to the parser
    std::size_t Capacity;
    std::unique_ptr<char[]> Piece;
    std::size_t Start = 0;   // the next byte to hand out
    std::size_t Filled = 0;  // bytes of the piece that hold file content
    std::uint32_t Crc = 0;
};

// Reads the payload front to back; every read checks the bytes left first.
template <typename Payload>
class PayloadReader {
public:
    explicit PayloadReader(Payload& payload) : Bytes(payload) {}

    std::size_t Left() const { return Bytes.Left(); }
    bool U32(std::uint32_t& value) {
        const char* at = Bytes.Take(4);
        if (at == nullptr) return false;
        value = GetU32(at);
        return true;
    }
    bool I32(int& value) {
        std::uint32_t raw = 0;
        if (!U32(raw)) return false;
        value = static_cast<std::int32_t>(raw);
        return true;
    }
    bool Text(std::string& text) {
        std::uint32_t size = 0;
        if (!U32(size)) return false;
        const char* at = Bytes.Take(size);
        if (at == nullptr) return false;
        text.assign(at, size);
        return true;
    }
    // The next `count` bytes, or nullptr when fewer are left.
    const char* Take(std::size_t count) { return Bytes.Take(count); }

private:
    Payload& Bytes;
};

template <typename Payload>
bool ReadSongs(PayloadReader<Payload>& reader, Folder& folder) {
    std::uint32_t count = 0;
    if (!reader.U32(count) || count > reader.Left() / SmallestSongBytes) return false;
    std::vector<SongItem>& songs = FolderBuilder::SongsToAppendTo(folder, count);
    // A song in three takes: its text's byte count; the text with the key's byte count; the
    // key with the two images. A take may move the bytes of the one before, so each is used
    // up before the next.
    for (std::uint32_t k = 0; k < count; ++k) {
        const char* at = reader.Take(4);
        if (at == nullptr) return false;
        const std::uint32_t textSize = GetU32(at);
        if ((at = reader.Take(std::size_t{textSize} + 4)) == nullptr) return false;
        SongItem& song = songs.emplace_back();
        song.Text.assign(at, textSize);
        const std::uint32_t keySize = GetU32(at + textSize);
        if ((at = reader.Take(std::size_t{keySize} + 8)) == nullptr) return false;
        song.Key.assign(at, keySize);
        song.Image = static_cast<std::int32_t>(GetU32(at + keySize));
        song.SelectedImage = static_cast<std::int32_t>(GetU32(at + keySize + 4));
    }
    return true;
}

// The root folders of a whole payload; false (and `roots` untouched) when it holds no tree.
template <typename Payload>
bool ReadFolders(Payload& payload, std::vector<std::unique_ptr<Folder>>& roots) {
    PayloadReader<Payload> reader(payload);
    std::uint32_t folderCount = 0;
    if (!reader.U32(folderCount) || folderCount > reader.Left() / SmallestFolderBytes) return false;
    std::vector<std::unique_ptr<Folder>> readRoots;
    std::vector<Folder*> byPlace;  // place in the file - 1 -> folder
    byPlace.reserve(folderCount);
    for (std::uint32_t k = 0; k < folderCount; ++k) {
        std::uint32_t parent = 0;
        int image = 0, selectedImage = 0;
        std::string text;
        if (!reader.U32(parent) || !reader.I32(image) || !reader.I32(selectedImage) || !reader.Text(text)) return false;
        // A parent must come before its children; anything else is no tree.
        if (parent > byPlace.size()) return false;
        auto folder = std::make_unique<Folder>(std::move(text), image, selectedImage);
        if (!ReadSongs(reader, *folder)) return false;
        Folder* placed = folder.get();
        if (parent == 0) {
            readRoots.push_back(std::move(folder));
        } else {
            FolderBuilder::AppendChild(*byPlace[parent - 1], std::move(folder));
        }
        byPlace.push_back(placed);
    }
    if (reader.Left() != 0) return false;
    roots = std::move(readRoots);
    return true;
}

// The payload size the header gives; false when the header is not one of this program's.
bool ReadHeader(const char* header, std::uint64_t& payloadSize) {
    if (std::string_view(header, Magic.size()) != Magic) return false;
    if (GetU32(header + 8) != Version) return false;
    payloadSize = GetU32(header + 12) | std::uint64_t{GetU32(header + 16)} << 32;
    return true;
}

}  // namespace

bool JukeBoxFile::WriteInPieces(const std::vector<std::unique_ptr<Folder>>& roots,
                                const std::function<bool(std::string_view)>& write) {
    // The header holds the payload's size and checksum ahead of it, so the payload is made
    // twice in pieces: once for those two, once to be written. Making it again costs less
    // than holding the whole file in fresh memory.
    const FolderOrder order = DisplayOrder(roots);
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
    WritePayload(order, [&](std::string_view piece) {
        size += piece.size();
        crc = Crc32c(piece, crc);
        return true;
    });
    std::array<char, HeaderSize> header;
    std::memcpy(header.data(), Magic.data(), Magic.size());
    PutU32(header.data() + 8, Version);
    PutU32(header.data() + 12, static_cast<std::uint32_t>(size));
    PutU32(header.data() + 16, static_cast<std::uint32_t>(size >> 32));
    PutU32(header.data() + 20, crc);
    return write(std::string_view(header.data(), header.size())) && WritePayload(order, write);
}

std::string JukeBoxFile::Bytes(const std::vector<std::unique_ptr<Folder>>& roots) {
    std::string out;
    WriteInPieces(roots, [&](std::string_view piece) {
        out.append(piece);
        return true;
    });
    return out;
}

bool JukeBoxFile::Parse(std::string_view bytes, std::vector<std::unique_ptr<Folder>>& roots) {
    std::uint64_t payloadSize = 0;
    if (bytes.size() < HeaderSize || !ReadHeader(bytes.data(), payloadSize)) return false;
    if (payloadSize != bytes.size() - HeaderSize) return false;
    const std::string_view payload = bytes.substr(HeaderSize);
    if (Crc32c(payload) != GetU32(bytes.data() + 20)) return false;
    PayloadInMemory whole(payload);
    return ReadFolders(whole, roots);
}

bool JukeBoxFile::ReadFile(const std::string& path, std::vector<std::unique_ptr<Folder>>& roots) {
    RegularFileReader file(path);
    if (!file.IsOpen()) return false;
    std::array<char, HeaderSize> header;
    std::size_t got = 0;
    while (got < header.size()) {
        const long read = file.Read(header.data() + got, header.size() - got);
        if (read <= 0) return false;
        got += static_cast<std::size_t>(read);
    }
    std::uint64_t payloadSize = 0;
    if (!ReadHeader(header.data(), payloadSize) || payloadSize != file.Size() - HeaderSize) return false;
    // The tree is made as the bytes come; one whose checksum then fails is thrown away.
    PayloadInFile payload(file, payloadSize);
    std::vector<std::unique_ptr<Folder>> readRoots;
    if (!ReadFolders(payload, readRoots) || payload.Checksum() != GetU32(header.data() + 20)) return false;
    roots = std::move(readRoots);
    return true;
}
