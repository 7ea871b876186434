/*
 * Splits a tag block into its fields and joins them again. Text bytes are copied as they stand,
 * blanks and NULs included, so a block that is parsed and rebuilt comes out the same.
 */
#include "tags/ID3v1Tag.h"

namespace ID3v1Tag {

namespace {

// Each offset is the one before plus that field's width: 3 + 30 = 33, and 97 + 30 = 127 for the
// genre.
constexpr std::size_t TitleAt = 3, ArtistAt = 33, AlbumAt = 63, YearAt = 93, CommentAt = 97, GenreAt = 127;

// Each field must fill its width exactly, or the later ones would shift: a year "99" gets two
// blanks.
void AppendFixedWidth(std::string& out, std::string_view bytes, std::size_t width) {
    const std::size_t kept = bytes.size() < width ? bytes.size() : width;
    out.append(bytes.substr(0, kept));
    out.append(width - kept, ' ');
}

}  // namespace

bool Parse(std::string_view block, Fields& fields) {
    // The size test makes the fixed offsets below valid.
    if (block.size() != Size || !block.starts_with(Marker)) return false;
    fields.Title.assign(block.substr(TitleAt, TitleWidth));
    fields.Artist.assign(block.substr(ArtistAt, ArtistWidth));
    fields.Album.assign(block.substr(AlbumAt, AlbumWidth));
    fields.Year.assign(block.substr(YearAt, YearWidth));
    fields.Comment.assign(block.substr(CommentAt, CommentWidth));
    fields.Genre = static_cast<std::uint8_t>(block[GenreAt]);
    return true;
}

std::string Bytes(const Fields& fields) {
    std::string block;
    block.reserve(Size);
    block.append(Marker);
    AppendFixedWidth(block, fields.Title, TitleWidth);
    AppendFixedWidth(block, fields.Artist, ArtistWidth);
    AppendFixedWidth(block, fields.Album, AlbumWidth);
    AppendFixedWidth(block, fields.Year, YearWidth);
    AppendFixedWidth(block, fields.Comment, CommentWidth);
    block.push_back(static_cast<char>(fields.Genre));
    return block;
}

}  // namespace ID3v1Tag
