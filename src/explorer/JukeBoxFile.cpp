#include "explorer/JukeBoxFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <system_error>

#include "explorer/FolderBuilder.h"
#include "explorer/StoredSongs.h"
#include "platform/AtomicFile.h"
#include "platform/Crc32.h"
#include "platform/FileStatus.h"

namespace {

using JukeBoxFile::HeaderSize;
using JukeBoxFile::Magic;
using JukeBoxFile::Version;

// The smallest a folder and a song can be in the payload: their numbers and empty texts.
constexpr std::size_t SmallestFolderBytes = 4 + 4 + 4 + 4 + 4;
constexpr std::size_t SmallestSongBytes = 4 + 4 + 4 + 4;

// Gathers the payload in a piece of a size that stays in the processor's cache and hands
// each full piece on.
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
        Raw(text);
    }
    // Bytes as they are (a text, or a folder's songs kept as their file held them); bytes
    // longer than a piece go on by themselves.
    void Raw(std::string_view bytes) {
        if (Room() < bytes.size()) Flush();
        if (bytes.size() > Piece.size()) {
            Pass(bytes);
            return;
        }
        std::memcpy(Piece.data() + Filled, bytes.data(), bytes.size());
        Filled += bytes.size();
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
        for (int position = folder->ChildCount() - 1; position >= 0; --position)
            pending.emplace_back(folder->Child(position), place);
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
        // Songs nobody has asked for are written as they were read, and stay unmade.
        if (const StoredSongs* stored = folder->SongsAsStored()) {
            writer.Raw(stored->Bytes());
            continue;
        }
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

// Reads a payload held whole in memory front to back; every read checks the bytes left first.
class PayloadReader {
public:
    explicit PayloadReader(std::string_view bytes) : Bytes(bytes) {}

    std::size_t Left() const { return Bytes.size() - Position; }
    // The next `count` bytes, or nullptr when fewer are left.
    const char* Take(std::size_t count) {
        if (count > Left()) return nullptr;
        const char* at = Bytes.data() + Position;
        Position += count;
        return at;
    }
    bool U32(std::uint32_t& value) {
        const char* at = Take(4);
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
        const char* at = Take(size);
        if (at == nullptr) return false;
        text.assign(at, size);
        return true;
    }

private:
    std::string_view Bytes;
    std::size_t Position = 0;
};

// The folder's songs are checked to lie whole in the payload and kept as they are, to be made
// when somebody asks for them.
bool ReadSongs(PayloadReader& reader, const std::shared_ptr<const char[]>& source, Folder& folder) {
    std::uint32_t count = 0;
    if (!reader.U32(count) || count > reader.Left() / SmallestSongBytes) return false;
    if (count == 0) return true;
    std::size_t bytes = 0;
    const char* at = reader.Take(0);
    if (!StoredSongs::Measure(at, reader.Left(), count, bytes)) return false;
    reader.Take(bytes);
    FolderBuilder::KeepStoredSongs(folder, StoredSongs(source, std::string_view(at, bytes), count));
    return true;
}

// The root folders of a whole payload held in `source`; false (and `roots` untouched) when it
// holds no tree.
bool ReadFolders(const std::shared_ptr<const char[]>& source, std::size_t size,
                 std::vector<std::unique_ptr<Folder>>& roots) {
    PayloadReader reader(std::string_view(source.get(), size));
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
        if (!ReadSongs(reader, source, *folder)) return false;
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

using Problem = JukeBoxFile::ReadOutcome::Problem;

// What a header says of the file: nothing wrong and its payload size, or why it is no
// jukebox this program reads. `header` holds HeaderSize bytes.
Problem JudgeHeader(const char* header, std::uint64_t& payloadSize) {
    if (std::string_view(header, Magic.size()) != Magic) return Problem::NotAJukeBox;
    if (GetU32(header + 8) != Version) return Problem::UnknownVersion;
    payloadSize = GetU32(header + 12) | std::uint64_t{GetU32(header + 16)} << 32;
    return Problem::None;
}

// The payload size against the bytes the file holds after its header.
Problem JudgeSize(std::uint64_t payloadSize, std::uint64_t bytesAfterHeader) {
    if (payloadSize > bytesAfterHeader) return Problem::CutShort;
    if (payloadSize < bytesAfterHeader) return Problem::LongerThanItsJukeBox;
    if (payloadSize > JukeBoxFile::MaxPayloadBytes) return Problem::TooLarge;
    return Problem::None;
}

// Why the file at `path` was not opened: the reader opens nothing but a regular file.
JukeBoxFile::ReadOutcome WhyNotOpened(const std::string& path, const RegularFileReader& file) {
    const PathStatus status = LookUpPath(path);
    if (status.What == PathStatus::Outcome::Missing) return {Problem::NoSuchFile};
    if (status.What == PathStatus::Outcome::Failed) return {Problem::CannotOpen, status.ErrorNumber};
    if (FolderExists(path)) return {Problem::Folder};
    if (!FileExists(path)) return {Problem::NotAPlainFile};
    return {Problem::CannotOpen, file.ErrorNumber()};
}

// A file shorter than a header: the start of one cut short, or another kind of file.
Problem JudgeShortFile(std::string_view bytes) {
    if (bytes.empty()) return Problem::Empty;
    return Magic.substr(0, std::min(bytes.size(), Magic.size())) == bytes.substr(0, Magic.size())
               ? Problem::CutShort
               : Problem::NotAJukeBox;
}

std::string WithSystemText(const std::string& reason, int errorNumber) {
    if (errorNumber == 0) return reason + ".";
    return reason + " (" + std::generic_category().message(errorNumber) + ").";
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
    if (size > MaxPayloadBytes) return false;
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

std::string JukeBoxFile::ReadOutcome::Reason() const {
    switch (What) {
        case Problem::None: return "";
        case Problem::NoSuchFile: return "there is no such file.";
        case Problem::Folder: return "it is a folder, not a file.";
        case Problem::NotAPlainFile: return "it is not a plain file.";
        case Problem::CannotOpen: return WithSystemText("it could not be opened", ErrorNumber);
        case Problem::Empty: return "the file is empty.";
        case Problem::NotAJukeBox: return "it is not a jukebox file, or its beginning is damaged.";
        case Problem::UnknownVersion: return "it was written in a format that this version of Ovrane does not know.";
        case Problem::TooLarge: return "it is larger than any jukebox file that Ovrane writes.";
        case Problem::CutShort: return "the file is cut short.";
        case Problem::LongerThanItsJukeBox: return "the file goes on past the end of its jukebox.";
        case Problem::Damaged: return "its content is damaged.";
        case Problem::ReadFailed: return WithSystemText("it could not be read to its end", ErrorNumber);
    }
    return "";
}

std::string JukeBoxFile::CannotReadMessage(const std::string& path, const ReadOutcome& outcome) {
    return path + " cannot be read as a jukebox: " + outcome.Reason();
}

bool JukeBoxFile::Parse(std::string_view bytes, std::vector<std::unique_ptr<Folder>>& roots) {
    std::uint64_t payloadSize = 0;
    if (bytes.size() < HeaderSize || JudgeHeader(bytes.data(), payloadSize) != Problem::None) return false;
    if (JudgeSize(payloadSize, bytes.size() - HeaderSize) != Problem::None) return false;
    const std::string_view payload = bytes.substr(HeaderSize);
    if (Crc32c(payload) != GetU32(bytes.data() + 20)) return false;
    // The songs are kept as bytes, so the tree holds a copy of them of its own.
    std::shared_ptr<char[]> copy = std::make_unique_for_overwrite<char[]>(payload.size());
    std::memcpy(copy.get(), payload.data(), payload.size());
    return ReadFolders(copy, payload.size(), roots);
}

bool JukeBoxFile::ReadFile(const std::string& path, std::vector<std::unique_ptr<Folder>>& roots) {
    return ReadFileSayingWhy(path, roots).WasRead();
}

JukeBoxFile::ReadOutcome JukeBoxFile::ReadFileSayingWhy(const std::string& path,
                                                        std::vector<std::unique_ptr<Folder>>& roots) {
    RegularFileReader file(path);
    if (!file.IsOpen()) return WhyNotOpened(path, file);
    std::array<char, HeaderSize> header;
    std::size_t got = 0;
    while (got < header.size()) {
        const long read = file.Read(header.data() + got, header.size() - got);
        if (read < 0) return {Problem::ReadFailed, file.ErrorNumber()};
        if (read == 0) break;
        got += static_cast<std::size_t>(read);
    }
    if (got < header.size()) {
        // Shorter than its size when opened: it changed while it was read.
        if (got < file.Size()) return {Problem::ReadFailed};
        return {JudgeShortFile(std::string_view(header.data(), got))};
    }
    std::uint64_t payloadSize = 0;
    if (const Problem problem = JudgeHeader(header.data(), payloadSize); problem != Problem::None) return {problem};
    if (const Problem problem = JudgeSize(payloadSize, file.Size() - HeaderSize); problem != Problem::None)
        return {problem};
    // The payload is read whole, since the tree keeps its songs' bytes (StoredSongs.h); it is
    // checked a piece at a time right after each piece came in, while the piece is still in
    // the processor's cache. Only the bytes the file had when opened are asked for. Its
    // memory comes in small pages: a large page now and then takes the system many times as
    // long to find, and a later start reads this file on a thread of its own beside the
    // library's check (JukeBoxReadAhead.h), which large pages were seen to hold up.
    const auto size = static_cast<std::size_t>(payloadSize);
    std::shared_ptr<char[]> payload = std::make_unique_for_overwrite<char[]>(size);
    constexpr std::size_t PieceBytes = std::size_t{64} << 10;
    std::uint32_t crc = 0;
    for (std::size_t filled = 0; filled < size;) {
        const long read = file.Read(payload.get() + filled, std::min(PieceBytes, size - filled));
        if (read < 0) return {Problem::ReadFailed, file.ErrorNumber()};
        if (read == 0) return {Problem::ReadFailed};  // cut short while it was read
        crc = Crc32c(std::string_view(payload.get() + filled, static_cast<std::size_t>(read)), crc);
        filled += static_cast<std::size_t>(read);
    }
    if (crc != GetU32(header.data() + 20)) return {Problem::Damaged};
    if (!ReadFolders(payload, size, roots)) return {Problem::Damaged};
    return {};
}
