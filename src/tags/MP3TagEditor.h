#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tags/ID3v1Tag.h"
#include "tags/MP3Genra.h"

// Reads and writes the ID3v1 tag of one MP3 file: the 128 bytes at the very end of the file
// (ID3v1Tag.h). Text bytes are Windows-1252, one character per byte.
//
// The text fields have a fixed width: a shorter text is padded with blanks, a longer one
// cut. Reading a field gives it without the blanks at either end; NUL characters and every
// other character stay, since some taggers pad with NUL.
class MP3TagEditor {
public:
    static constexpr int TagSize = static_cast<int>(ID3v1Tag::Size);
    static constexpr std::int16_t NoGenre = 255;

    MP3TagEditor();

    bool TagExists() const { return Values.TagExists; }
    void TagExists(bool exists) { Values.TagExists = exists; }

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

    std::int16_t Genra() const { return Values.Genra; }
    void Genra(std::int16_t number) { Values.Genra = number; }

    const std::string& filename() const { return Values.filename; }
    void filename(std::string path) { Values.filename = std::move(path); }

    const GenreCollection& GenraList() const { return Genres; }
    std::string GenraLookupByID(int number) const;

    // Clears the fields, then reads the tag of the file when it is longer than 128 bytes and
    // its last 128 bytes start with "TAG" (exactly). False, with the fields cleared, when
    // the file cannot be read or is no regular file (a named pipe is refused, not waited
    // on); a file without a tag is no error.
    bool LoadMP3(const std::string& path);

    // Writes the fields as a tag into the file named by filename(): over its last 128 bytes
    // when TagExists() and the file really ends with a tag, otherwise appended, so audio
    // is never overwritten. Only those 128 bytes are written, in place, and flushed: a
    // large song is not copied, and its hard links stay. A write that fails gives the file
    // back its old end. Raises RaisedFailure when the file is missing or no regular file
    // (53), cannot be written (75), or the genre is outside 0..255 (5).
    bool SaveMP3();

    // The same fields over a block already in memory, and the block they make, for a save
    // that writes a whole new file (both tags at once) rather than the block in place.
    // LoadBlock is false, with the fields cleared, when `block` is no tag.
    bool LoadBlock(std::string_view block);
    // The 128 bytes of the fields; a genre outside 0..255 raises RaisedFailure (5), as SaveMP3.
    std::string BlockBytes() const;

private:
    void Clear();

    // The properties beside the tag's text fields, each under its property's name. Genra
    // is kept apart from the block's genre byte: it may be set outside 0..255, which
    // SaveMP3 refuses.
    struct Properties {
        bool TagExists = false;
        std::int16_t Genra = NoGenre;
        std::string filename;
    };
    Properties Values;
    ID3v1Tag::Fields Fields;  // Title .. Comment as the block holds them
    GenreCollection Genres;
};
