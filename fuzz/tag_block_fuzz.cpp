// The ID3v1 tag at the end of an MP3 file: any bytes as the file. Properties: a save that
// changes nothing leaves the file byte for byte; the fields read back are the fields set.
#include "FuzzSupport.h"
#include "platform/Failure.h"
#include "tags/MP3TagEditor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = Fuzz::WorkFolder() + "song.mp3";
    const std::string_view bytes = Fuzz::Input(data, size);
    Fuzz::WriteFile(path, bytes);
    MP3TagEditor editor;
    if (!editor.LoadMP3(path)) Fuzz::PropertyBroken("a regular file cannot be read");
    const std::string title = editor.Title(), artist = editor.Artist(), album = editor.Album(), year = editor.Year(),
                      comment = editor.Comment();
    const std::int16_t genre = editor.Genra();
    if (editor.TagExists()) {
        editor.SaveMP3();
        if (Fuzz::ReadFile(path) != bytes) Fuzz::PropertyBroken("an unchanged tag save changed the file");
    }
    // Storing the texts that were read and reading again gives them back.
    editor.Title(title);
    editor.Artist(artist);
    editor.Album(album);
    editor.Year(year);
    editor.Comment(comment);
    editor.Genra(genre == MP3TagEditor::NoGenre ? 12 : genre);
    try {
        editor.SaveMP3();
    } catch (const RaisedFailure&) {
        Fuzz::PropertyBroken("a tag save of a readable file failed");
    }
    // A file of nothing but a tag is read as a file without one (a tag needs audio before it).
    if (Fuzz::ReadFile(path).size() <= static_cast<std::size_t>(MP3TagEditor::TagSize)) return 0;
    MP3TagEditor reread;
    if (!reread.LoadMP3(path) || !reread.TagExists()) Fuzz::PropertyBroken("a saved tag is not found");
    if (reread.Title() != title || reread.Artist() != artist || reread.Album() != album || reread.Year() != year ||
        reread.Comment() != comment)
        Fuzz::PropertyBroken("tag fields changed by save and load");
    return 0;
}
