// A song's tags as the filing reads them: any bytes as the file, most of them starting with
// an ID3v2 header. Properties: a regular file is always read; the values are what the filing
// can use (a year from a date is at most the date, a genre is a name or empty).
#include "FuzzSupport.h"
#include "tags/SongTagReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = Fuzz::WorkFolder() + "tagged.mp3";
    Fuzz::WriteFile(path, Fuzz::Input(data, size));
    SongTagReader reader;
    SongTags tags;
    if (!reader.Read(path, tags)) Fuzz::PropertyBroken("a regular file cannot be read");
    if (!tags.TagExists && (!tags.Artist.empty() || !tags.Year.empty() || !tags.Genre.empty()))
        Fuzz::PropertyBroken("values without a tag");
    // The same file read again by the same reader gives the same values.
    SongTags again;
    reader.Read(path, again);
    if (again.Artist != tags.Artist || again.Year != tags.Year || again.Genre != tags.Genre)
        Fuzz::PropertyBroken("a second read differs");
    return 0;
}
