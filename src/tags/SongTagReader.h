#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tags/ID3v1Tag.h"
#include "tags/ID3v2FieldReader.h"

class FileReadAtOffsets;

// What the filing of songs reads of a song's tags: its artist, year and genre, whichever of
// the file's tags held them. A song of today carries an ID3v2 tag at its start (in any text
// encoding, with no limit to a text's length), an older one only the ID3v1 block at its
// end, and many carry both: where the ID3v2 tag has a field, its value wins, since ID3v1
// cuts every text at 30 bytes; otherwise the ID3v1 field is taken, read exactly as
// MP3TagEditor reads it.
struct SongTags {
    bool TagExists = false;  // the file carries an ID3v2 tag that could be read, or an ID3v1 tag
    // The file is an MP3 by its first bytes: an ID3v2 tag, or MPEG audio frames within its
    // first 64 KiB (StartsWithMpegAudio). A text, a picture or a WAV file named ".mp3" is not.
    bool HoldsMpegAudio = false;
    std::string Title;   // as Artist, where the reader reads titles; "" otherwise
    std::string Artist;  // UTF-8, without blanks at either end; "" for none
    std::string Year;    // ID3v2: the first four digits of its date; ID3v1: its year field
    std::string Genre;   // a name of the genre table, or a genre the table does not know, as written; "" for none
    // Where the reader reads titles, also the song's album and track number (0 for none);
    // where it reads lengths, how long it plays (-1 when its first audio frame cannot tell).
    // The file's size and time of last change as the same open found them.
    std::string Album;
    int Track = 0;
    long Seconds = -1;
    std::uint64_t FileSize = 0;
    std::int64_t ChangedNanoseconds = 0;
};

// A song's tag blocks as read from its file, to be taken apart later (SongTagReader::Read
// with them): the filing reads a few songs' files one after another and then files those
// songs, so that the reads of the files do not come between the look-ups of one song and
// the next, and the filing's tables stay in the processor's caches.
struct FetchedTagBlocks {
    bool Read = false;        // the file was read: what follows is its own
    bool TakenApart = false;  // the ID3v2 tag went on past the first read: Tags holds the song's tags
    bool HoldsMpegAudio = false;
    SongTags Tags;
    std::uint64_t Size = 0;  // the file's size
    std::int64_t ChangedNanoseconds = 0;
    long Seconds = -1;  // where the reader reads lengths (SongTags::Seconds)
    std::string Tag;    // the ID3v2 tag's bytes, header to padding; empty for none
    std::array<char, 128> Tail{};
};

// Reads the tags of one song after another, reusing its buffer. Only the tags are read,
// with one opening of the file: the ID3v2 tag from the file's start, the 128 bytes of the
// ID3v1 block from its end; the audio is never read, nor the bodies of the tag's frames that
// the filing does not use (its pictures), where the tag can be read without them.
class SongTagReader {
public:
    // The tag is read in pieces of `pieceBytes` (the first read at most 4 KiB of it). With
    // `readTitle` the title, album and track are read too, of both tags, as the artist is;
    // with `readLength` also the song's length, from the header of its first audio frame
    // (read in the same open, from the first read when the tag is small, else in a read of
    // 4 KiB after it).
    explicit SongTagReader(std::size_t pieceBytes = std::size_t{64} << 10, bool readTitle = false,
                           bool readLength = false);

    // The tags of the song at `path`. False, with no tag, when the file cannot be read or is
    // no regular file; a file without tags is no error. A damaged ID3v2 tag counts as none.
    bool Read(const std::string& path, SongTags& tags);

    // The same in two steps, with the same one opening of the file: Fetch reads the file's
    // tag blocks, and Read with them gives what Read of the file gives. A tag that goes on
    // past the first read is read on and taken apart by Fetch, while the file is open. Fetch
    // is false when the file cannot be read, and Read with its blocks is false then too.
    bool Fetch(const std::string& path, FetchedTagBlocks& blocks);
    bool Read(const FetchedTagBlocks& blocks, SongTags& tags);

    // Whether the file at `path` holds MPEG audio by its first bytes, as Fetch tells it
    // (SongTags::HoldsMpegAudio); none when it cannot be read (gone, no regular file, a read
    // error). The library asks it of every file found before it takes the file for a song,
    // and a play request of every song it is to play.
    std::optional<bool> HoldsMpegAudio(const std::string& path);

    // The year of an ID3v2 date: its first four digits ("1999-05-01" gives "1999"); a
    // date that does not begin with four digits is taken whole.
    static std::string YearOfDate(std::string_view date);

    // The genre an ID3v2 genre value names (GenreSpelling::GenreOfText).
    static std::string GenreOfText(std::string_view value);

private:
    // GenreOfText of a genre value, remembered: the songs of a collection share a few hundred
    // values at most. A value is remembered in the place its hash picks, in place of the one
    // there before.
    const std::string& GenreOfValue(const std::string& value);
    // Read of the open file from where the first read, in Head, left off.
    bool ReadOnAfterTheFirstRead(FileReadAtOffsets& file, SongTags& tags);
    // Whether the open file of `size` bytes, whose first bytes are in Head, holds MPEG audio.
    std::optional<bool> FileHoldsMpegAudio(FileReadAtOffsets& file, std::uint64_t size);
    // The bytes of the first read of a file of `fileSize` bytes.
    std::size_t FirstReadSize(std::uint64_t fileSize) const;
    // The song's fields from the ID3v2 fields read (when `hasId3v2`) and the file's last
    // bytes `tail`.
    void TakeFields(bool hasId3v2, std::uint64_t size, std::string_view tail, SongTags& tags);
    // The length of the open file of `size` bytes by its first audio frame, which follows the
    // ID3v2 tag's `audioAt` bytes; -1 when it cannot be told.
    long SecondsOfAudio(FileReadAtOffsets& file, std::uint64_t size, std::uint64_t audioAt, bool hasId3v1);
    struct RememberedGenre {
        bool Known = false;
        std::string Value;
        std::string Genre;
    };

    std::size_t PieceBytes;
    bool ReadsTitle;
    bool ReadsLength;
    std::string AudioStart;
    FetchedTagBlocks Fetched;  // for the reads of one song at a time
    std::string Head;
    std::array<char, 128> Tail{};
    ID3v2FieldReader Id3v2;
    ID3v2Tag::Fields Id3v2Fields;
    ID3v1Tag::Fields Id3v1Fields;
    std::array<RememberedGenre, 512> RememberedGenres;
};
