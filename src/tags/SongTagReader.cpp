#include "tags/SongTagReader.h"

#include <algorithm>
#include <array>
#include <span>

#include "platform/FileTail.h"
#include "platform/NumberText.h"
#include "platform/TextCase.h"
#include "platform/Windows1252.h"
#include "tags/GenreSpelling.h"
#include "tags/ID3v1Tag.h"
#include "tags/ID3v2Tag.h"
#include "tags/Mp3Duration.h"
#include "tags/TagValueText.h"

namespace {

// Most ID3v2 tags without a picture fit in the first read; a larger one costs a second, of
// a first piece of it. The rest is read only where the walk of its frames asks, a piece at a
// time, so the body of a frame not filed by (a cover picture) is read from the disk only
// when a tag must be read whole.
constexpr std::size_t FirstReadBytes = 4096;
constexpr std::size_t SmallestFirstRead = ID3v2Tag::HeaderSize + 4;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view YearOfValue(std::string_view date) {
    const std::string_view text = ValueText(date);
    return text.size() >= 4 && AllDigits(text.substr(0, 4)) ? text.substr(0, 4) : text;
}

std::string FieldText(const std::string& bytes) { return TrimBlanks(DecodeWindows1252(bytes)); }

// The number of a track value ("3", "03", "3/12"); 0 for none.
int TrackOfValue(std::string_view value) {
    const std::string_view text = ValueText(value);
    int track = 0;
    std::size_t at = 0;
    for (; at < text.size() && IsDigit(text[at]) && track < 100'000; ++at) track = track * 10 + (text[at] - '0');
    return at > 0 && track < 100'000 ? track : 0;
}

// The track of an ID3v1.1 block: the comment's last byte, after a NUL.
int TrackOfId3v1Comment(std::string_view comment) {
    if (comment.size() != ID3v1Tag::CommentWidth || comment[28] != '\0') return 0;
    return static_cast<unsigned char>(comment[29]);
}

// What the audio's first frame is looked for in: a frame of any bit rate and its successor's
// header, with stray bytes before it.
constexpr std::size_t FirstFrameBytes = 4096;

}  // namespace

std::string SongTagReader::YearOfDate(std::string_view date) { return std::string(YearOfValue(date)); }

std::string SongTagReader::GenreOfText(std::string_view value) { return GenreSpelling::GenreOfText(value); }

const std::string& SongTagReader::GenreOfValue(const std::string& value) {
    std::uint32_t hash = 2166136261u;
    for (const char c : value) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    RememberedGenre& remembered = RememberedGenres[hash % RememberedGenres.size()];
    if (!remembered.Known || remembered.Value != value) {
        remembered.Value = value;
        remembered.Genre = GenreOfText(value);
        remembered.Known = true;
    }
    return remembered.Genre;
}

SongTagReader::SongTagReader(std::size_t pieceBytes, bool readTitle, bool readLength)
    : PieceBytes(std::max<std::size_t>(pieceBytes, 1)),
      ReadsTitle(readTitle),
      ReadsLength(readLength),
      Id3v2(readTitle) {}

namespace {

// The tag's bytes read so far: those from its start to `Filled`, and the piece read last
// further on.
struct TagPieces {
    FileReadAtOffsets& File;
    std::string& Bytes;
    std::size_t PieceBytes;
    std::size_t Filled = 0;
    std::size_t PieceFrom = 0, PieceTo = 0;
    bool ReadFailed = false;

    bool Fill(std::size_t from, std::size_t to) {
        if (to <= Filled || (from >= PieceFrom && to <= PieceTo)) return true;
        from = std::max(from, Filled);
        // Read on from where the bytes are first wanted: the frame headers that follow are
        // likely in the same piece.
        const std::size_t end = std::min(Bytes.size(), std::max(to, from + PieceBytes));
        if (!File.ReadAt(from, std::span<char>(Bytes.data() + from, end - from))) {
            ReadFailed = true;
            return false;
        }
        if (from == Filled) {
            Filled = end;
        } else {
            PieceFrom = from;
            PieceTo = end;
        }
        return true;
    }
};

void ClearTags(SongTags& tags) {
    tags.TagExists = false;
    tags.HoldsMpegAudio = false;
    tags.Title.clear();
    tags.Artist.clear();
    tags.Year.clear();
    tags.Genre.clear();
    tags.Album.clear();
    tags.Track = 0;
    tags.Seconds = -1;
    tags.FileSize = 0;
    tags.ChangedNanoseconds = 0;
}

}  // namespace

std::size_t SongTagReader::FirstReadSize(std::uint64_t fileSize) const {
    return static_cast<std::size_t>(
        std::min<std::uint64_t>(std::max(std::min(FirstReadBytes, PieceBytes), SmallestFirstRead), fileSize));
}

bool SongTagReader::Read(const std::string& path, SongTags& tags) {
    Fetch(path, Fetched);
    return Read(Fetched, tags);
}

bool SongTagReader::ReadOnAfterTheFirstRead(FileReadAtOffsets& file, SongTags& tags) {
    const std::uint64_t size = file.Size();
    const auto upToTheEnd = [&](std::size_t bytes) {
        return static_cast<std::size_t>(std::min<std::uint64_t>(bytes, size));
    };
    const std::size_t whole = upToTheEnd(std::min(ID3v2Tag::WholeSize(Head), ID3v2Tag::LargestReadBytes));
    TagPieces pieces{file, Head, PieceBytes};
    pieces.Filled = std::min(Head.size(), whole);
    // The bytes beyond those read stay zeros until they are read.
    Head.resize(whole);
    if (!pieces.Fill(pieces.Filled, std::min(whole, PieceBytes))) return false;
    if (size > Tail.size() && !file.ReadAt(size - Tail.size(), Tail)) return false;

    bool hasId3v2 = false;
    if (whole == 0) {
    } else if (pieces.Filled == whole) {
        hasId3v2 = Id3v2.Read(Head, Id3v2Fields);
    } else {
        const ID3v2FieldReader::FillTagBytes fill = [&pieces](std::size_t from, std::size_t to) {
            return pieces.Fill(from, to);
        };
        hasId3v2 = Id3v2.Read(Head, fill, Id3v2Fields);
        if (pieces.ReadFailed) return false;
    }
    TakeFields(hasId3v2, size, std::string_view(Tail.data(), Tail.size()), tags);
    return true;
}

std::optional<bool> SongTagReader::HoldsMpegAudio(const std::string& path) {
    FileReadAtOffsets file(path);
    if (!file.IsOpen()) return std::nullopt;
    const std::uint64_t size = file.Size();
    Head.resize(FirstReadSize(size));
    if (!file.ReadAt(0, Head)) return std::nullopt;
    return FileHoldsMpegAudio(file, size);
}

std::optional<bool> SongTagReader::FileHoldsMpegAudio(FileReadAtOffsets& file, std::uint64_t size) {
    if (ID3v2Tag::WholeSize(Head) > 0 || StartsWithMpegAudio(Head, size)) return true;
    // The first read holds no frame: the rest of the search is read, which only a file of
    // stray bytes before its audio, or of no audio, costs.
    if (Head.size() >= size) return false;
    AudioStart.resize(static_cast<std::size_t>(std::min<std::uint64_t>(MpegAudioCheckBytes, size)));
    if (!file.ReadAt(0, AudioStart)) return std::nullopt;
    return StartsWithMpegAudio(AudioStart, size);
}

bool SongTagReader::Fetch(const std::string& path, FetchedTagBlocks& blocks) {
    blocks.Read = false;
    blocks.TakenApart = false;
    blocks.HoldsMpegAudio = false;
    blocks.Size = 0;
    blocks.Seconds = -1;
    blocks.ChangedNanoseconds = 0;
    blocks.Tag.clear();
    FileReadAtOffsets file(path);
    if (!file.IsOpen()) return false;
    const std::uint64_t size = file.Size();
    blocks.ChangedNanoseconds = file.ChangedNanoseconds();
    Head.resize(FirstReadSize(size));
    if (!file.ReadAt(0, Head)) return false;
    const std::size_t whole = static_cast<std::size_t>(
        std::min<std::uint64_t>(std::min(ID3v2Tag::WholeSize(Head), ID3v2Tag::LargestReadBytes), size));
    if (whole > Head.size()) {
        // The tag goes on past the first read (a cover picture in it): it is read on at once,
        // as the walk of its frames asks, while the file is open.
        ClearTags(blocks.Tags);
        blocks.Read = ReadOnAfterTheFirstRead(file, blocks.Tags);
        blocks.Tags.HoldsMpegAudio = blocks.HoldsMpegAudio = blocks.Read;
        blocks.TakenApart = true;
        blocks.Size = size;
        if (blocks.Read && ReadsLength)
            blocks.Seconds = SecondsOfAudio(
                file, size, ID3v2Tag::WholeSize(Head),
                size > Tail.size() && std::string_view(Tail.data(), Tail.size()).starts_with(ID3v1Tag::Marker));
        return blocks.Read;
    }
    blocks.HoldsMpegAudio = FileHoldsMpegAudio(file, size).value_or(false);
    blocks.Tag.assign(Head.data(), whole);
    if (size > blocks.Tail.size() && !file.ReadAt(size - blocks.Tail.size(), blocks.Tail)) return false;
    blocks.Size = size;
    blocks.Read = true;
    if (ReadsLength)
        blocks.Seconds =
            SecondsOfAudio(file, size, ID3v2Tag::WholeSize(Head),
                           size > blocks.Tail.size() &&
                               std::string_view(blocks.Tail.data(), blocks.Tail.size()).starts_with(ID3v1Tag::Marker));
    return true;
}

long SongTagReader::SecondsOfAudio(FileReadAtOffsets& file, std::uint64_t size, std::uint64_t audioAt, bool hasId3v1) {
    const std::uint64_t audioEnd = hasId3v1 ? size - std::uint64_t{128} : size;
    if (audioAt >= audioEnd) return -1;
    const std::uint64_t audioBytes = audioEnd - audioAt;
    std::string_view audio;
    if (audioAt + std::min<std::uint64_t>(FirstFrameBytes, audioBytes) <= Head.size()) {
        audio = std::string_view(Head).substr(static_cast<std::size_t>(audioAt));
    } else {
        AudioStart.resize(static_cast<std::size_t>(std::min<std::uint64_t>(FirstFrameBytes, audioBytes)));
        if (!file.ReadAt(audioAt, AudioStart)) return -1;
        audio = AudioStart;
    }
    return SecondsByFirstFrame(audio, audioBytes).value_or(-1);
}

bool SongTagReader::Read(const FetchedTagBlocks& blocks, SongTags& tags) {
    const auto fileState = [&] {
        tags.Seconds = blocks.Seconds;
        tags.FileSize = blocks.Size;
        tags.ChangedNanoseconds = blocks.ChangedNanoseconds;
    };
    if (blocks.TakenApart) {
        tags = blocks.Tags;
        fileState();
        return blocks.Read;
    }
    ClearTags(tags);
    if (!blocks.Read) return false;
    tags.HoldsMpegAudio = blocks.HoldsMpegAudio;
    const bool hasId3v2 = !blocks.Tag.empty() && Id3v2.Read(blocks.Tag, Id3v2Fields);
    TakeFields(hasId3v2, blocks.Size, std::string_view(blocks.Tail.data(), blocks.Tail.size()), tags);
    fileState();
    return true;
}

void SongTagReader::TakeFields(bool hasId3v2, std::uint64_t size, std::string_view tail, SongTags& tags) {
    ID3v2Tag::Fields& id3v2 = Id3v2Fields;
    if (!hasId3v2) {
        id3v2.Title.clear();
        id3v2.Album.clear();
        id3v2.Track.clear();
        id3v2.Artist.clear();
        id3v2.Date.clear();
        id3v2.Genres.clear();
    }
    // As MP3TagEditor: a file of 128 bytes or fewer holds no audio for a tag to describe.
    const bool hasId3v1 = size > tail.size() && tail.starts_with(ID3v1Tag::Marker);
    tags.TagExists = hasId3v2 || hasId3v1;
    // The block's fields are taken apart only when the ID3v2 tag lacks one of them.
    bool id3v1Parsed = false;
    const auto id3v1 = [&]() -> const ID3v1Tag::Fields& {
        if (!id3v1Parsed) id3v1Parsed = ID3v1Tag::Parse(tail, Id3v1Fields);
        return Id3v1Fields;
    };

    if (ReadsTitle) {
        tags.Title.assign(ValueText(id3v2.Title));
        if (tags.Title.empty() && hasId3v1) tags.Title = FieldText(id3v1().Title);
        tags.Album.assign(ValueText(id3v2.Album));
        if (tags.Album.empty() && hasId3v1) tags.Album = FieldText(id3v1().Album);
        tags.Track = TrackOfValue(id3v2.Track);
        if (tags.Track == 0 && hasId3v1) tags.Track = TrackOfId3v1Comment(id3v1().Comment);
    }
    tags.Artist.assign(ValueText(id3v2.Artist));
    if (tags.Artist.empty() && hasId3v1) tags.Artist = FieldText(id3v1().Artist);
    tags.Year.assign(YearOfValue(id3v2.Date));
    if (tags.Year.empty() && hasId3v1) tags.Year = FieldText(id3v1().Year);
    for (const std::string& value : id3v2.Genres) {
        tags.Genre = GenreOfValue(value);
        if (!tags.Genre.empty()) break;
    }
    if (tags.Genre.empty() && hasId3v1) tags.Genre = GenreSpelling::NameOfGenreNumber(id3v1().Genre);
}
