#include "tags/MP3TagEditor.h"

#include <array>

#include "platform/Failure.h"
#include "platform/FileTail.h"
#include "platform/TextCase.h"
#include "platform/Windows1252.h"
#include "tags/GenreTable.h"

namespace {

std::string FixedWidth(const std::string& text, std::size_t width) {
    // Encoded before resizing, because the width counts Windows-1252 bytes. The resize both pads
    // and cuts: a year "19995" is kept as "1999".
    std::string bytes = EncodeWindows1252(text);
    bytes.resize(width, ' ');
    return bytes;
}

std::string FieldText(const std::string& bytes) { return TrimBlanks(DecodeWindows1252(bytes)); }

}  // namespace

MP3TagEditor::MP3TagEditor() { Clear(); }

// The file name is left alone here; LoadMP3 sets it itself.
void MP3TagEditor::Clear() {
    Values.TagExists = false;
    Values.Genra = NoGenre;
    Fields = ID3v1Tag::Fields{};
}

std::string MP3TagEditor::Title() const { return FieldText(Fields.Title); }
void MP3TagEditor::Title(const std::string& text) { Fields.Title = FixedWidth(text, ID3v1Tag::TitleWidth); }
std::string MP3TagEditor::Artist() const { return FieldText(Fields.Artist); }
void MP3TagEditor::Artist(const std::string& text) { Fields.Artist = FixedWidth(text, ID3v1Tag::ArtistWidth); }
std::string MP3TagEditor::Album() const { return FieldText(Fields.Album); }
void MP3TagEditor::Album(const std::string& text) { Fields.Album = FixedWidth(text, ID3v1Tag::AlbumWidth); }
std::string MP3TagEditor::Year() const { return FieldText(Fields.Year); }
void MP3TagEditor::Year(const std::string& text) { Fields.Year = FixedWidth(text, ID3v1Tag::YearWidth); }
std::string MP3TagEditor::Comment() const { return FieldText(Fields.Comment); }
void MP3TagEditor::Comment(const std::string& text) { Fields.Comment = FixedWidth(text, ID3v1Tag::CommentWidth); }

std::string MP3TagEditor::GenraLookupByID(int number) const { return GenreName(number); }

bool MP3TagEditor::LoadMP3(const std::string& path) {
    Clear();
    // Set before the read, so even after a failed load this path is the one SaveMP3 writes to.
    Values.filename = path;
    std::array<char, ID3v1Tag::Size> block;
    const auto size = ReadFileTail(path, block);
    if (!size) return false;
    // A file of 128 bytes or fewer is not read: it holds no audio for a tag to describe.
    if (*size > block.size() && ID3v1Tag::Parse(std::string_view(block.data(), block.size()), Fields)) {
        Values.TagExists = true;
        // Copied out because SaveMP3 takes the genre from Values, not from the parsed block.
        Values.Genra = Fields.Genre;
    }
    return true;
}

bool MP3TagEditor::LoadBlock(std::string_view block) {
    Clear();
    if (!ID3v1Tag::Parse(block, Fields)) return false;
    Values.TagExists = true;
    Values.Genra = Fields.Genre;
    return true;
}

std::string MP3TagEditor::BlockBytes() const {
    if (Values.Genra < 0 || Values.Genra > 255) throw RaisedFailure(5, "Invalid procedure call or argument");
    ID3v1Tag::Fields written = Fields;
    written.Genre = static_cast<std::uint8_t>(Values.Genra);
    return ID3v1Tag::Bytes(written);
}

bool MP3TagEditor::SaveMP3() {
    // Tested before the cast to one byte, which would turn 256 into 0 and save a wrong genre.
    if (Values.Genra < 0 || Values.Genra > 255) throw RaisedFailure(5, "Invalid procedure call or argument");
    // The genre goes into a copy, so Fields stays as it was whatever the write does.
    ID3v1Tag::Fields written = Fields;
    written.Genre = static_cast<std::uint8_t>(Values.Genra);
    // Without TagExists the block is appended even to a file that ends with a tag.
    const std::string_view replaced = Values.TagExists ? ID3v1Tag::Marker : std::string_view();
    switch (WriteTailBlock(Values.filename, ID3v1Tag::Bytes(written), replaced)) {
        case TailBlockWrite::Written: return true;
        case TailBlockWrite::NotARegularFile: throw RaisedFailure(53, "File not found");
        case TailBlockWrite::Failed: break;
    }
    // A failed write breaks out of the switch and ends here.
    throw RaisedFailure(75, "Path/File access error");
}
