// A song's tags as the filing reads them: any bytes as the file, most of them starting with
// an ID3v2 header. Properties: a regular file is always read; the values are what the filing
// can use (a year from a date is at most the date, a genre is a name or empty); the ID3v2
// fields read frame by frame, with what earlier inputs left in the reader, are those of
// TagLib reading the whole tag, wherever the tag holds nothing TagLib reads otherwise than
// the reader means to (an empty frame, a grouped or compressed one, ...: the reader says
// which tags those are); and the file read in small pieces, its unwanted frames
// passed over unread, gives the values of the file read with its whole tag at once.
#include "FuzzSupport.h"
#include "tags/ID3v2FieldReader.h"
#include "tags/SongTagReader.h"

namespace {

void SameFieldsAsTheWholeTag(std::string_view input) {
    static ID3v2FieldReader reader(true);
    const std::string_view tag = input.substr(0, ID3v2Tag::WholeSize(input));
    ID3v2Tag::Fields frameByFrame;
    ID3v2Tag::Fields whole;
    const bool read = reader.Read(tag, frameByFrame);
    // TagLib inflates a compressed frame without a limit: such a tag is not handed to it.
    if (reader.LastTagPartsWayWithTagLib()) return;
    if (read != ID3v2Tag::ReadFields(tag, whole))
        Fuzz::PropertyBroken("a tag read frame by frame differs in being read");
    if (frameByFrame.Title != whole.Title || frameByFrame.Artist != whole.Artist || frameByFrame.Date != whole.Date ||
        frameByFrame.Genres != whole.Genres || frameByFrame.Album != whole.Album || frameByFrame.Track != whole.Track)
        Fuzz::PropertyBroken("the fields read frame by frame differ from those of the whole tag");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SameFieldsAsTheWholeTag(Fuzz::Input(data, size));
    const std::string path = Fuzz::WorkFolder() + "tagged.mp3";
    Fuzz::WriteFile(path, Fuzz::Input(data, size));
    // Pieces as large as the largest tag read: the whole tag is read at once, and so read
    // frame by frame in memory as above.
    SongTagReader reader(std::size_t{16} << 20);
    SongTags tags;
    if (!reader.Read(path, tags)) Fuzz::PropertyBroken("a regular file cannot be read");
    SongTagReader inPieces(1 + size % 97);
    SongTags pieced;
    if (!inPieces.Read(path, pieced)) Fuzz::PropertyBroken("a regular file cannot be read in pieces");
    if (pieced.TagExists != tags.TagExists || pieced.HoldsMpegAudio != tags.HoldsMpegAudio ||
        pieced.Artist != tags.Artist || pieced.Year != tags.Year || pieced.Genre != tags.Genre)
        Fuzz::PropertyBroken("the file read in pieces differs from the file read whole");
    if (tags.TagExists && ID3v2Tag::WholeSize(Fuzz::Input(data, size)) > 0 && !tags.HoldsMpegAudio)
        Fuzz::PropertyBroken("a file with an ID3v2 tag taken for no MP3");
    if (!tags.TagExists && (!tags.Artist.empty() || !tags.Year.empty() || !tags.Genre.empty()))
        Fuzz::PropertyBroken("values without a tag");
    // The reader that reads what names a song too (the library keeps it) files it alike,
    // and its track and length are whole numbers of a song.
    SongTagReader naming(std::size_t{16} << 20, true, true);
    SongTags named;
    if (!naming.Read(path, named)) Fuzz::PropertyBroken("a regular file cannot be read for its names");
    if (named.TagExists != tags.TagExists || named.Artist != tags.Artist || named.Year != tags.Year ||
        named.Genre != tags.Genre)
        Fuzz::PropertyBroken("reading the names of a song changes how it is filed");
    if (named.Track < 0 || named.Seconds < -1 || named.FileSize != size)
        Fuzz::PropertyBroken("a track, length or size no song has");
    // The same file read again by the same reader gives the same values.
    SongTags again;
    reader.Read(path, again);
    if (again.Artist != tags.Artist || again.Year != tags.Year || again.Genre != tags.Genre)
        Fuzz::PropertyBroken("a second read differs");
    return 0;
}
