#pragma once

#include <cstdint>
#include <string>

#include "tags/MP3Genra.h"

// Reads and writes the ID3v1 tag of one MP3 file: the 128 bytes at the very end of the file,
// starting with "TAG", then title, artist, album (30 bytes each), year (4), comment (30) and
// one genre byte. Text bytes are Windows-1252, one character per byte.
//
// The text fields have a fixed width: a shorter text is padded with blanks, a longer one
// cut. Reading a field gives it without the blanks at either end; NUL characters and every
// other character stay, since some taggers pad with NUL.
class MP3TagEditor {
public:
    static constexpr int TagSize = 128;
    static constexpr std::int16_t NoGenre = 255;

    MP3TagEditor();

    bool TagExists() const { return HasTag; }
    void TagExists(bool exists) { HasTag = exists; }

    std::string Title() const;
    void Title(const std::string& text);
    std::string Artist() const;
    void Artist(const std::string& text);
    std::string Album() const;
    void Album(const std::string& text);
    std::string Year() const;
    void Year(const std::string& text);
    std::string Comment() const;
    void Comment(const std::string& text);

    std::int16_t Genra() const { return GenreNumber; }
    void Genra(std::int16_t number) { GenreNumber = number; }

    const std::string& filename() const { return Path; }
    void filename(std::string path) { Path = std::move(path); }

    const GenreCollection& GenraList() const { return Genres; }
    std::string GenraLookupByID(int number) const;

    // Clears the fields, then reads the tag of the file when it is longer than 128 bytes and
    // its last 128 bytes start with "TAG" (exactly). False, with the fields cleared, when
    // the file cannot be read; a file without a tag is no error.
    bool LoadMP3(const std::string& path);

    // Writes the fields as a tag into the file named by filename(): over its last 128 bytes
    // when TagExists() and the file really ends with a tag, otherwise appended, so audio
    // is never overwritten. The file is replaced whole (never left half-written). Raises
    // RaisedFailure when the file cannot be read or written or the genre is outside 0..255.
    bool SaveMP3();

private:
    void Clear();

    bool HasTag = false;
    std::string TitleBytes;
    std::string ArtistBytes;
    std::string AlbumBytes;
    std::string YearBytes;
    std::string CommentBytes;
    std::int16_t GenreNumber = NoGenre;
    std::string Path;
    GenreCollection Genres;
};
