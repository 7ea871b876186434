#include "tags/SongTagEdit.h"

#include <taglib/commentsframe.h>
#include <taglib/id3v2framefactory.h>
#include <taglib/id3v2header.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/popularimeterframe.h>
#include <taglib/tbytevectorstream.h>
#include <taglib/textidentificationframe.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/AtomicFile.h"
#include "platform/FileOwnerAndTimes.h"
#include "platform/TextCase.h"
#include "tags/GenreTable.h"
#include "tags/ID3v1Tag.h"
#include "tags/ID3v2Tag.h"
#include "tags/MP3TagEditor.h"
#include "tags/Mp3Duration.h"
#include "tags/SongTagReader.h"

namespace {

constexpr const char* OwnRatingEmail = "ovrane";
// The language of the comment the edit writes; a comment of another language, or with a
// description, is someone else's and stays.
constexpr const char* CommentLanguage = "eng";

std::string Utf8(const TagLib::String& text) { return text.to8Bit(true); }
TagLib::String FromUtf8(const std::string& text) { return TagLib::String(text, TagLib::String::UTF8); }

// TagLib reads from and saves into this copy of the song, so the song's own file is only
// ever replaced whole.
struct SongInMemory {
    explicit SongInMemory(std::string_view song)
        : Stream(TagLib::ByteVector(song.data(), static_cast<unsigned>(song.size()))),
          File(&Stream, TagLib::ID3v2::FrameFactory::instance(), false) {}
    TagLib::ByteVectorStream Stream;
    TagLib::MPEG::File File;
};

// TagLib takes any bytes for an MP3 and would put a tag before a text: a song is what the
// library takes for one, an ID3v2 tag or MPEG audio at its start.
bool IsSong(std::string_view song) {
    if (ID3v2Tag::WholeSize(song) > 0) return true;
    return StartsWithMpegAudio(song.substr(0, MpegAudioCheckBytes), song.size());
}

// A block's field as a person reads it: many taggers fill a field with NUL bytes after its
// text, which the filing keeps but a field to edit does not show.
std::string BlockText(const std::string& field) { return TrimBlanks(field.substr(0, field.find('\0'))); }

bool HasId3v1Block(std::string_view song) {
    return song.size() > ID3v1Tag::Size && song.substr(song.size() - ID3v1Tag::Size, 3) == ID3v1Tag::Marker;
}

std::string FirstText(TagLib::ID3v2::Tag& tag, const char* id) {
    const auto& frames = tag.frameList(id);
    return frames.isEmpty() ? std::string() : TrimBlanks(Utf8(frames.front()->toString()));
}

TagLib::ID3v2::CommentsFrame* OwnComment(TagLib::ID3v2::Tag& tag) {
    for (auto* frame : tag.frameList("COMM")) {
        auto* comment = dynamic_cast<TagLib::ID3v2::CommentsFrame*>(frame);
        if (comment && comment->description().isEmpty() && comment->language() == CommentLanguage) return comment;
    }
    return nullptr;
}

// The comment shown: ours, else one without a description in any language.
std::string CommentOf(TagLib::ID3v2::Tag& tag) {
    if (auto* own = OwnComment(tag)) return Utf8(own->text());
    for (auto* frame : tag.frameList("COMM")) {
        auto* comment = dynamic_cast<TagLib::ID3v2::CommentsFrame*>(frame);
        if (comment && comment->description().isEmpty()) return Utf8(comment->text());
    }
    return "";
}

void SetText(TagLib::ID3v2::Tag& tag, const char* id, const std::optional<std::string>& value) {
    if (!value) return;
    tag.removeFrames(id);
    const std::string text = TrimBlanks(*value);
    if (text.empty()) return;
    // UTF-8 is what a 2.4 tag holds best; TagLib writes UTF-16 instead into a 2.3 tag.
    auto* frame = new TagLib::ID3v2::TextIdentificationFrame(id, TagLib::String::UTF8);
    frame->setText(FromUtf8(text));
    tag.addFrame(frame);
}

void SetComment(TagLib::ID3v2::Tag& tag, const std::optional<std::string>& value) {
    if (!value) return;
    if (auto* own = OwnComment(tag)) tag.removeFrame(own);
    if (value->empty()) return;
    auto* frame = new TagLib::ID3v2::CommentsFrame(TagLib::String::UTF8);
    frame->setLanguage(CommentLanguage);
    frame->setText(FromUtf8(*value));
    tag.addFrame(frame);
}

TagLib::ID3v2::PopularimeterFrame* OwnRatingFrame(TagLib::ID3v2::Tag& tag) {
    for (auto* frame : tag.frameList("POPM")) {
        auto* rating = dynamic_cast<TagLib::ID3v2::PopularimeterFrame*>(frame);
        if (rating && rating->email() == OwnRatingEmail) return rating;
    }
    return nullptr;
}

void SetRating(TagLib::ID3v2::Tag& tag, const std::optional<int>& rating) {
    if (!rating) return;
    auto* own = OwnRatingFrame(tag);
    if (*rating <= 0) {
        if (own) tag.removeFrame(own);
        return;
    }
    if (!own) {
        own = new TagLib::ID3v2::PopularimeterFrame();
        own->setEmail(OwnRatingEmail);
        tag.addFrame(own);
    }
    own->setRating(*rating > 255 ? 255 : *rating);
}

// The number of a genre name, as the filing names the numbers; 255 ("None") for a name no
// number has.
std::int16_t GenreNumberOf(const std::string& name) {
    if (name.empty()) return MP3TagEditor::NoGenre;
    for (int number = 0; number < MP3TagEditor::NoGenre; ++number)
        if (FiledGenreName(number) == name) return static_cast<std::int16_t>(number);
    return MP3TagEditor::NoGenre;
}

std::string Id3v1Block(std::string_view oldBlock, const SongTagChanges& changes) {
    MP3TagEditor editor;
    editor.LoadBlock(oldBlock);
    if (changes.Title) editor.Title(TrimBlanks(*changes.Title));
    if (changes.Artist) editor.Artist(TrimBlanks(*changes.Artist));
    if (changes.Album) editor.Album(TrimBlanks(*changes.Album));
    if (changes.Year) editor.Year(TrimBlanks(*changes.Year));
    if (changes.Comment) editor.Comment(*changes.Comment);
    if (changes.Genre) editor.Genra(GenreNumberOf(TrimBlanks(*changes.Genre)));
    return editor.BlockBytes();
}

}  // namespace

bool EditableSongTagsOf(std::string_view song, EditableSongTags& tags) {
    tags = {};
    if (!IsSong(song)) return false;
    SongInMemory memory(song);
    if (!memory.File.isValid()) return false;
    if (memory.File.hasID3v2Tag()) {
        TagLib::ID3v2::Tag& tag = *memory.File.ID3v2Tag();
        tags.Title = FirstText(tag, "TIT2");
        tags.Artist = FirstText(tag, "TPE1");
        tags.Album = FirstText(tag, "TALB");
        tags.Track = FirstText(tag, "TRCK");
        tags.Year = SongTagReader::YearOfDate(FirstText(tag, "TDRC"));
        const auto& genres = tag.frameList("TCON");
        if (!genres.isEmpty()) {
            const auto* genre = dynamic_cast<const TagLib::ID3v2::TextIdentificationFrame*>(genres.front());
            if (genre && !genre->fieldList().isEmpty())
                tags.Genre = SongTagReader::GenreOfText(Utf8(genre->fieldList().front()));
        }
        tags.Comment = CommentOf(tag);
    }
    if (HasId3v1Block(song)) {
        MP3TagEditor block;
        block.LoadBlock(song.substr(song.size() - ID3v1Tag::Size));
        if (tags.Title.empty()) tags.Title = BlockText(block.Title());
        if (tags.Artist.empty()) tags.Artist = BlockText(block.Artist());
        if (tags.Album.empty()) tags.Album = BlockText(block.Album());
        if (tags.Year.empty()) tags.Year = BlockText(block.Year());
        if (tags.Comment.empty()) tags.Comment = BlockText(block.Comment());
        if (tags.Genre.empty() && block.Genra() != MP3TagEditor::NoGenre) tags.Genre = FiledGenreName(block.Genra());
    }
    return true;
}

bool ReadEditableSongTags(const std::string& path, EditableSongTags& tags) {
    std::string song;
    if (!ReadRegularFile(path, song)) {
        tags = {};
        return false;
    }
    return EditableSongTagsOf(song, tags);
}

std::optional<int> PopularimeterRatingOf(std::string_view song) {
    SongInMemory memory(song);
    if (!memory.File.isValid() || !memory.File.hasID3v2Tag()) return std::nullopt;
    TagLib::ID3v2::Tag& tag = *memory.File.ID3v2Tag();
    if (auto* own = OwnRatingFrame(tag)) return own->rating();
    for (auto* frame : tag.frameList("POPM"))
        if (auto* rating = dynamic_cast<TagLib::ID3v2::PopularimeterFrame*>(frame)) return rating->rating();
    return std::nullopt;
}

std::optional<std::string> SongWithChanges(std::string_view song, const SongTagChanges& changes) {
    if (!IsSong(song)) return std::nullopt;
    SongInMemory memory(song);
    if (!memory.File.isValid()) return std::nullopt;
    const bool hadId3v2 = memory.File.hasID3v2Tag();
    const unsigned version = hadId3v2 ? memory.File.ID3v2Tag()->header()->majorVersion() : 4;
    TagLib::ID3v2::Tag& tag = *memory.File.ID3v2Tag(true);
    SetText(tag, "TIT2", changes.Title);
    SetText(tag, "TPE1", changes.Artist);
    SetText(tag, "TALB", changes.Album);
    SetText(tag, "TRCK", changes.Track);
    SetText(tag, "TDRC", changes.Year);
    SetText(tag, "TCON", changes.Genre);
    SetComment(tag, changes.Comment);
    SetRating(tag, changes.Rating);
    // Only the ID3v2 tag is TagLib's to write: the ID3v1 block and anything else at the
    // song's end stay where they are, and the block is made below by the program's own rules.
    if (!memory.File.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone,
                          version == 3 ? TagLib::ID3v2::v3 : TagLib::ID3v2::v4, TagLib::File::DoNotDuplicate))
        return std::nullopt;
    const TagLib::ByteVector& saved = *memory.Stream.data();
    std::string result(saved.data(), saved.size());
    if (HasId3v1Block(song) && HasId3v1Block(result))
        result.replace(result.size() - ID3v1Tag::Size, ID3v1Tag::Size,
                       Id3v1Block(std::string_view(result).substr(result.size() - ID3v1Tag::Size), changes));
    return result;
}

namespace {

// Songs saved together share one flush of the disk; this many at most, so that their
// temporary files, held open until the flush, stay few.
constexpr std::size_t SongsFlushedTogether = 32;

std::string WriteFailure(int error) {
    return std::string("it could not be written (") + std::strerror(error) + "); it is as it was";
}

}  // namespace

std::vector<SongTagSave> SaveSongTagChangesOfSongs(const std::vector<std::string>& paths,
                                                   const SongTagChanges& changes) {
    std::vector<SongTagSave> results(paths.size());
    for (std::size_t first = 0; first < paths.size(); first += SongsFlushedTogether) {
        const std::size_t end = std::min(paths.size(), first + SongsFlushedTogether);
        AtomicReplaceBatch batch;
        batch.RemoveLeftovers(std::vector<std::string>(paths.begin() + static_cast<std::ptrdiff_t>(first),
                                                       paths.begin() + static_cast<std::ptrdiff_t>(end)));
        std::vector<std::size_t> added;
        std::vector<std::optional<FileOwnerAndTimes>> ownersAndTimes;
        for (std::size_t k = first; k < end; ++k) {
            const std::string& path = paths[k];
            if (std::string why = WhyFileCannotBeReplaced(path); !why.empty()) {
                results[k] = {false, why};
                continue;
            }
            std::string song;
            if (!ReadRegularFile(path, song)) {
                results[k] = {false, "the file could not be read"};
                continue;
            }
            const auto changed = SongWithChanges(song, changes);
            if (!changed) {
                results[k] = {false, "it holds no MP3 audio whose tags can be written"};
                continue;
            }
            if (*changed == song) {
                results[k] = {true, ""};
                continue;
            }
            const auto ownerAndTimes = OwnerAndTimesOf(path);
            if (!batch.Add(path, *changed)) {
                results[k] = {false, WriteFailure(errno)};
                continue;
            }
            added.push_back(k);
            ownersAndTimes.push_back(ownerAndTimes);
        }
        const std::vector<bool> replaced = batch.Commit();
        const int error = errno;
        for (std::size_t j = 0; j < added.size(); ++j) {
            const std::size_t k = added[j];
            if (!replaced[j]) {
                results[k] = {false, WriteFailure(error)};
                continue;
            }
            if (ownersAndTimes[j]) GiveOwnerAndTimes(paths[k], *ownersAndTimes[j]);
            results[k] = {true, ""};
        }
    }
    return results;
}

SongTagSave SaveSongTagChanges(const std::string& path, const SongTagChanges& changes) {
    return SaveSongTagChangesOfSongs({path}, changes).front();
}
