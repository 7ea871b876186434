#include "explorer/JukeBoxFile.h"

#include <cstring>

#include "explorer/FolderBuilder.h"
#include "platform/Crc32.h"

namespace {

// The smallest a folder and a song can be in the payload: their numbers and empty texts.
constexpr std::size_t SmallestFolderBytes = 4 + 4 + 4 + 4 + 4;
constexpr std::size_t SmallestSongBytes = 4 + 4 + 4 + 4;

// Writes into a buffer sized beforehand; the size is worked out from the same fields, so
// the writer never runs past its end.
class PayloadWriter {
public:
    explicit PayloadWriter(char* at) : At(at) {}
    void U32(std::uint32_t value) {
        At[0] = static_cast<char>(value);
        At[1] = static_cast<char>(value >> 8);
        At[2] = static_cast<char>(value >> 16);
        At[3] = static_cast<char>(value >> 24);
        At += 4;
    }
    void U64(std::uint64_t value) {
        U32(static_cast<std::uint32_t>(value));
        U32(static_cast<std::uint32_t>(value >> 32));
    }
    void Text(const std::string& text) {
        U32(static_cast<std::uint32_t>(text.size()));
        std::memcpy(At, text.data(), text.size());
        At += text.size();
    }
    void Bytes(std::string_view bytes) {
        std::memcpy(At, bytes.data(), bytes.size());
        At += bytes.size();
    }

private:
    char* At;
};

std::uint32_t GetU32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 | std::uint32_t{b[3]} << 24;
}

// Reads the payload front to back; every read checks the bytes left first.
class PayloadReader {
public:
    explicit PayloadReader(std::string_view bytes) : Bytes(bytes) {}

    std::size_t Left() const { return Bytes.size() - Position; }
    bool U32(std::uint32_t& value) {
        if (Left() < 4) return false;
        value = GetU32(Bytes.data() + Position);
        Position += 4;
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
        if (!U32(size) || Left() < size) return false;
        text.assign(Bytes.data() + Position, size);
        Position += size;
        return true;
    }

private:
    std::string_view Bytes;
    std::size_t Position = 0;
};

bool ReadSongs(PayloadReader& reader, Folder& folder) {
    std::uint32_t count = 0;
    if (!reader.U32(count) || count > reader.Left() / SmallestSongBytes) return false;
    for (SongItem& song : FolderBuilder::SongsToFill(folder, count)) {
        if (!reader.Text(song.Text) || !reader.Text(song.Key) || !reader.I32(song.Image) || !reader.I32(song.SelectedImage)) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string JukeBoxFile::Bytes(const std::vector<std::unique_ptr<Folder>>& roots) {
    // Display order, each folder with the place of its parent in that order.
    std::vector<std::pair<const Folder*, std::uint32_t>> order;
    std::vector<std::pair<const Folder*, std::uint32_t>> pending;
    for (auto root = roots.rbegin(); root != roots.rend(); ++root) pending.emplace_back(root->get(), 0);
    std::size_t size = HeaderSize + 4;
    while (!pending.empty()) {
        const auto [folder, parent] = pending.back();
        pending.pop_back();
        order.emplace_back(folder, parent);
        const auto place = static_cast<std::uint32_t>(order.size());
        for (int position = folder->ChildCount() - 1; position >= 0; --position) pending.emplace_back(folder->Child(position), place);
        size += SmallestFolderBytes + folder->Text().size();
        for (const SongItem& song : folder->Songs()) size += SmallestSongBytes + song.Text.size() + song.Key.size();
    }

    std::string out(size, '\0');
    PayloadWriter writer(out.data() + HeaderSize);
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
    const std::string_view payload = std::string_view(out).substr(HeaderSize);
    PayloadWriter header(out.data());
    header.Bytes(Magic);
    header.U32(Version);
    header.U64(payload.size());
    header.U32(Crc32c(payload));
    return out;
}

bool JukeBoxFile::Parse(std::string_view bytes, std::vector<std::unique_ptr<Folder>>& roots) {
    if (bytes.size() < HeaderSize || bytes.substr(0, Magic.size()) != Magic) return false;
    if (GetU32(bytes.data() + 8) != Version) return false;
    const std::uint64_t payloadSize = GetU32(bytes.data() + 12) | std::uint64_t{GetU32(bytes.data() + 16)} << 32;
    if (payloadSize != bytes.size() - HeaderSize) return false;
    const std::string_view payload = bytes.substr(HeaderSize);
    if (Crc32c(payload) != GetU32(bytes.data() + 20)) return false;

    PayloadReader reader(payload);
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
