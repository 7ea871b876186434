#include "tags/MP3TagEditor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/AtomicFile.h"
#include "platform/Failure.h"
#include "platform/TextCase.h"
#include "platform/Windows1252.h"
#include "tags/GenreTable.h"

namespace {

constexpr std::size_t TitleWidth = 30, ArtistWidth = 30, AlbumWidth = 30, YearWidth = 4, CommentWidth = 30;
constexpr std::size_t TitleAt = 3, ArtistAt = 33, AlbumAt = 63, YearAt = 93, CommentAt = 97, GenreAt = 127;

std::string FixedWidth(const std::string& text, std::size_t width) {
    std::string bytes = EncodeWindows1252(text);
    bytes.resize(width, ' ');
    return bytes;
}

std::string FieldText(const std::string& bytes) { return TrimBlanks(DecodeWindows1252(bytes)); }

bool EndsWithTag(const std::string& content) {
    return content.size() > static_cast<std::size_t>(MP3TagEditor::TagSize) &&
           content.compare(content.size() - MP3TagEditor::TagSize, 3, "TAG") == 0;
}

}  // namespace

MP3TagEditor::MP3TagEditor() { Clear(); }

void MP3TagEditor::Clear() {
    HasTag = false;
    TitleBytes.assign(TitleWidth, ' ');
    ArtistBytes.assign(ArtistWidth, ' ');
    AlbumBytes.assign(AlbumWidth, ' ');
    YearBytes.assign(YearWidth, ' ');
    CommentBytes.assign(CommentWidth, ' ');
    GenreNumber = NoGenre;
}

std::string MP3TagEditor::Title() const { return FieldText(TitleBytes); }
void MP3TagEditor::Title(const std::string& text) { TitleBytes = FixedWidth(text, TitleWidth); }
std::string MP3TagEditor::Artist() const { return FieldText(ArtistBytes); }
void MP3TagEditor::Artist(const std::string& text) { ArtistBytes = FixedWidth(text, ArtistWidth); }
std::string MP3TagEditor::Album() const { return FieldText(AlbumBytes); }
void MP3TagEditor::Album(const std::string& text) { AlbumBytes = FixedWidth(text, AlbumWidth); }
std::string MP3TagEditor::Year() const { return FieldText(YearBytes); }
void MP3TagEditor::Year(const std::string& text) { YearBytes = FixedWidth(text, YearWidth); }
std::string MP3TagEditor::Comment() const { return FieldText(CommentBytes); }
void MP3TagEditor::Comment(const std::string& text) { CommentBytes = FixedWidth(text, CommentWidth); }

std::string MP3TagEditor::GenraLookupByID(int number) const { return GenreName(number); }

bool MP3TagEditor::LoadMP3(const std::string& path) {
    Clear();
    Path = path;
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    struct stat info {};
    char block[TagSize];
    bool ok = ::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode);
    if (ok && info.st_size > TagSize) {
        ok = ::pread(descriptor, block, TagSize, info.st_size - TagSize) == TagSize;
        if (ok && std::memcmp(block, "TAG", 3) == 0) {
            HasTag = true;
            TitleBytes.assign(block + TitleAt, TitleWidth);
            ArtistBytes.assign(block + ArtistAt, ArtistWidth);
            AlbumBytes.assign(block + AlbumAt, AlbumWidth);
            YearBytes.assign(block + YearAt, YearWidth);
            CommentBytes.assign(block + CommentAt, CommentWidth);
            GenreNumber = static_cast<unsigned char>(block[GenreAt]);
        }
    }
    ::close(descriptor);
    if (!ok) Clear();
    return ok;
}

bool MP3TagEditor::SaveMP3() {
    if (GenreNumber < 0 || GenreNumber > 255) throw RaisedFailure(5, "Invalid procedure call or argument");
    std::string content;
    if (!FileExists(Path) || !ReadWholeFile(Path, content)) throw RaisedFailure(53, "File not found");
    if (HasTag && EndsWithTag(content)) content.resize(content.size() - TagSize);
    content += "TAG";
    content += TitleBytes;
    content += ArtistBytes;
    content += AlbumBytes;
    content += YearBytes;
    content += CommentBytes;
    content += static_cast<char>(GenreNumber);
    if (!ReplaceFileAtomically(Path, content)) throw RaisedFailure(75, "Path/File access error");
    return true;
}
