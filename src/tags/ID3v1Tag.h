#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The ID3v1 tag block, the last 128 bytes of an MP3 file, as bytes: "TAG", then title,
// artist, album (30 bytes each), year (4), comment (30) and one genre byte. Parse and Bytes
// touch no file; the file work is ReadFileTail and WriteTailBlock (platform/FileTail.h).
namespace ID3v1Tag {

inline constexpr std::size_t Size = 128;
inline constexpr std::string_view Marker{"TAG"};
inline constexpr std::size_t TitleWidth = 30, ArtistWidth = 30, AlbumWidth = 30, YearWidth = 4, CommentWidth = 30;

// The fields as the block holds them: the text fields are their Windows-1252 bytes, each
// exactly its width.
struct Fields {
    std::string Title = std::string(TitleWidth, ' ');
    std::string Artist = std::string(ArtistWidth, ' ');
    std::string Album = std::string(AlbumWidth, ' ');
    std::string Year = std::string(YearWidth, ' ');
    std::string Comment = std::string(CommentWidth, ' ');
    std::uint8_t Genre = 255;
};

// The fields of a block; false (and `fields` untouched) when `block` is not 128 bytes
// starting with exactly "TAG".
bool Parse(std::string_view block, Fields& fields);

// The 128 bytes of the tag holding `fields`; a text field of another length is padded with
// blanks or cut to its width.
std::string Bytes(const Fields& fields);

}  // namespace ID3v1Tag
