#include "tags/ID3v2Tag.h"

#include <taglib/id3v2frame.h>
#include <taglib/id3v2framefactory.h>
#include <taglib/id3v2header.h>
#include <taglib/id3v2tag.h>
#include <taglib/tbytevectorstream.h>
#include <taglib/textidentificationframe.h>
#include <taglib/tfile.h>

#include <array>
#include <memory>
#include <new>

namespace {

// TagLib reads a tag from a file of its own; this one is the tag's bytes in memory, read
// with one call by the caller, so TagLib neither opens the song again nor reads in small
// pieces, and the audio is never looked at.
class TagBytesFile : public TagLib::File {
public:
    explicit TagBytesFile(TagLib::IOStream* stream) : TagLib::File(stream) {}
    TagLib::Tag* tag() const override { return nullptr; }
    TagLib::AudioProperties* audioProperties() const override { return nullptr; }
    bool save() override { return false; }
};

std::string Utf8(const TagLib::String& text) { return text.to8Bit(true); }

const TagLib::ID3v2::TextIdentificationFrame* TextFrame(const TagLib::ID3v2::Tag& tag, const TagLib::ByteVector& id) {
    const TagLib::ID3v2::FrameListMap& frames = tag.frameListMap();
    const auto found = frames.find(id);
    if (found == frames.end() || found->second.isEmpty()) return nullptr;
    return dynamic_cast<const TagLib::ID3v2::TextIdentificationFrame*>(found->second.front());
}

std::string FirstValue(const TagLib::ID3v2::Tag& tag, const char* id) {
    const auto* frame = TextFrame(tag, id);
    if (frame == nullptr) return {};
    const TagLib::StringList values = frame->fieldList();
    return values.isEmpty() ? std::string() : Utf8(values.front());
}

// TagLib rewrites a genre frame's values as it makes the frame: "(17)Rock" becomes "Rock",
// and a text that escapes its first bracket ("((Weird))", the text "(Weird))") becomes ")".
// The filing reads genre values the way the taggers do (GenreSpelling), so it wants them as
// written: the frame is made under a name of TagLib's text frames that it leaves as they
// are, and is called "TCON" again where it is read.
const TagLib::ByteVector GenreAsWrittenId("T\x01GN", 4);

// A frame's header is a type only frames may name; the factory's hook is handed one.
struct FrameHeaderName : TagLib::ID3v2::Frame {
    using Header = TagLib::ID3v2::Frame::Header;
};

class GenreAsWrittenFrameFactory : public TagLib::ID3v2::FrameFactory {
protected:
    bool updateFrame(FrameHeaderName::Header* header) const override {
        if (!FrameFactory::updateFrame(header)) return false;
        if (header->frameID() == "TCON") header->setFrameID(GenreAsWrittenId);
        return true;
    }
};

const TagLib::ID3v2::FrameFactory& GenreAsWrittenFactory() {
    static const GenreAsWrittenFrameFactory factory;
    return factory;
}

// The size of a 2.3 tag's extended header leaves out its own four bytes, where 2.4 counts
// them, and TagLib reads it the 2.4 way: it would begin the frames four bytes early and find
// none. The size is set to what TagLib expects (6 or 10 become 10 or 14, bytes that
// unsynchronisation leaves as they are). Empty when the tag needs no such help.
std::string WithExtendedHeaderSizeOfVersion4(std::string_view tag) {
    constexpr std::size_t At = ID3v2Tag::HeaderSize;
    const bool version3 = static_cast<unsigned char>(tag[3]) == 3;
    const bool extended = (static_cast<unsigned char>(tag[5]) & 0x40) != 0;
    if (!version3 || !extended || tag.size() < At + 4) return {};
    std::size_t size = 0;
    for (std::size_t k = 0; k < 4; ++k) size = (size << 8) | static_cast<unsigned char>(tag[At + k]);
    if (size != 6 && size != 10) return {};
    std::string fixed(tag);
    fixed[At] = fixed[At + 1] = fixed[At + 2] = '\0';
    fixed[At + 3] = static_cast<char>(size + 4);
    return fixed;
}

// The header a frame is made under: what TagLib reads of it is the version and whether the
// tag is unsynchronised. Made once for each, since a header costs TagLib as much as a frame.
const TagLib::ID3v2::Header& HeaderOfVersion(unsigned version, bool unsynchronised) {
    static const auto headers = [] {
        std::array<std::unique_ptr<TagLib::ID3v2::Header>, 10> made;
        for (unsigned v = 0; v < 5; ++v) {
            for (const bool u : {false, true}) {
                const char head[ID3v2Tag::HeaderSize] = {'I', 'D', '3', static_cast<char>(v), 0, u ? '\x80' : '\0'};
                made[v * 2 + (u ? 1 : 0)] =
                    std::make_unique<TagLib::ID3v2::Header>(TagLib::ByteVector(head, ID3v2Tag::HeaderSize));
            }
        }
        return made;
    }();
    return *headers[(version < 5 ? version : 4) * 2 + (unsynchronised ? 1 : 0)];
}

}  // namespace

namespace ID3v2Tag {

std::size_t WholeSize(std::string_view start) {
    if (start.size() < HeaderSize || start.substr(0, 3) != "ID3") return 0;
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(start[at]); };
    const unsigned version = byte(3);
    if (version < 2 || version > 4 || byte(4) == 0xFF) return 0;
    std::size_t size = 0;
    for (std::size_t at = 6; at < HeaderSize; ++at) {
        if (byte(at) & 0x80) return 0;
        size = (size << 7) | byte(at);
    }
    const bool hasFooter = version == 4 && (byte(5) & 0x10) != 0;
    return HeaderSize + size + (hasFooter ? HeaderSize : 0);
}

// Has TagLib read the whole tag whose bytes are `tag` and hands it to `take`. False when the
// bytes hold no tag that can be read, or there was no memory for it.
template <typename Take>
bool ReadWholeTag(std::string_view tag, Take take) {
    if (WholeSize(tag) == 0) return false;
    const std::string fixed = WithExtendedHeaderSizeOfVersion4(tag);
    if (!fixed.empty()) tag = fixed;
    try {
        TagLib::ByteVectorStream stream(TagLib::ByteVector(tag.data(), static_cast<unsigned int>(tag.size())));
        TagBytesFile file(&stream);
        const TagLib::ID3v2::Tag read(&file, 0, &GenreAsWrittenFactory());
        if (read.header()->majorVersion() < 2) return false;
        take(read);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool ReadFields(std::string_view tag, Fields& fields) {
    fields = Fields{};
    const bool read = ReadWholeTag(tag, [&](const TagLib::ID3v2::Tag& read) {
        fields.Title = FirstValue(read, "TIT2");
        fields.Artist = FirstValue(read, "TPE1");
        fields.Album = FirstValue(read, "TALB");
        fields.Track = FirstValue(read, "TRCK");
        // TagLib gives the frames of older versions the names of 2.4: a 2.3 year (TYER) is
        // a recording date (TDRC) here. An older name is still asked for, in case it was not,
        // and a tag that holds only a release date (some taggers' "year") gives that.
        for (const char* date : {"TDRC", "TYER", "TDRL", "TDOR"}) {
            fields.Date = FirstValue(read, date);
            if (!fields.Date.empty()) break;
        }
        if (const auto* genre = TextFrame(read, GenreAsWrittenId)) {
            for (const TagLib::String& value : genre->fieldList()) fields.Genres.push_back(Utf8(value));
        }
    });
    if (!read) fields = Fields{};
    return read;
}

bool DecodeFrame(unsigned version, bool unsynchronised, std::string_view bytes, Frame& frame) {
    frame.Id.clear();
    frame.IsText = false;
    frame.Values.clear();
    try {
        const std::unique_ptr<TagLib::ID3v2::Frame> made(GenreAsWrittenFactory().createFrame(
            TagLib::ByteVector(bytes.data(), static_cast<unsigned int>(bytes.size())),
            &HeaderOfVersion(version, unsynchronised)));
        if (!made) return false;
        const TagLib::ByteVector id = made->frameID();
        frame.Id = id == GenreAsWrittenId ? "TCON" : std::string(id.data(), id.size());
        if (const auto* text = dynamic_cast<const TagLib::ID3v2::TextIdentificationFrame*>(made.get())) {
            frame.IsText = true;
            for (const TagLib::String& value : text->fieldList()) frame.Values.push_back(Utf8(value));
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

}  // namespace ID3v2Tag
