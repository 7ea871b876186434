#include "tags/ID3v2FieldReader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include <zlib.h>

#include "platform/NameHash.h"

namespace {

constexpr std::size_t TagHeaderSize = ID3v2Tag::HeaderSize;
constexpr unsigned Unsynchronised = 0x80, ExtendedHeader = 0x40, FooterPresent = 0x10;
constexpr std::size_t FooterSize = 10;

// What TagLib made of the frames of a tag, kept for the songs that follow, is dropped when it
// grows past this.
constexpr std::size_t LargestCacheBytes = std::size_t{8} << 20;
constexpr std::size_t LargestNameCount = 4096;

// The frames whose TagLib names the fields are read from, and the day of a 2.3 year, which
// TagLib joins to it.
constexpr std::array<std::string_view, 7> WantedNames = {"TPE1", "TDRC", "TYER", "TDRL", "TDOR", "TCON", "TDAT"};
constexpr std::string_view TitleName = "TIT2", AlbumName = "TALB", TrackName = "TRCK";

// The frame flags (the second byte of 2.3 and 2.4 flags) that put bytes of their own before
// a frame's body or change it: grouping, compression, encryption (and in 2.4 a data length).
constexpr unsigned Compressed3 = 0x80, Encrypted3 = 0x40, Grouped3 = 0x20;
constexpr unsigned Grouped4 = 0x40, Compressed4 = 0x08, Encrypted4 = 0x04, Unsynchronised4 = 0x02, DataLength4 = 0x01;

bool HasBytesOfItsOwn(unsigned version, unsigned flags) {
    if (version == 3) return (flags & (Compressed3 | Encrypted3 | Grouped3)) != 0;
    return version == 4 && (flags & (Grouped4 | Compressed4 | Encrypted4 | DataLength4)) != 0;
}

bool IsCompressed(unsigned version, unsigned flags) {
    return (version == 3 && (flags & Compressed3) != 0) || (version == 4 && (flags & Compressed4) != 0);
}

// The bytes a zlib stream inflates to, into `out`; false when it is no whole stream or
// inflates to more than `largest` bytes, which are then not all made. The stream's bytes are
// asked for with `have` (from, count) a piece at a time as they are inflated, so that the
// rest of a frame that inflates past the limit is never read.
bool InflateWithin(std::string_view compressed, std::size_t largest, std::string& out,
                   const std::function<bool(std::size_t, std::size_t)>& have) {
    constexpr std::size_t Piece = 4096;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    out.resize(std::min<std::size_t>(largest + 1, Piece));
    std::size_t fed = 0;
    int result = Z_OK;
    while (result == Z_OK) {
        if (stream.avail_in == 0 && fed < compressed.size()) {
            const std::size_t count = std::min(Piece, compressed.size() - fed);
            if (!have(fed, count)) break;
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data() + fed));
            stream.avail_in = static_cast<uInt>(count);
            fed += count;
        }
        if (stream.total_out == out.size()) {
            if (out.size() > largest) break;
            out.resize(std::min(largest + 1, out.size() * 2));
        }
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + stream.total_out);
        stream.avail_out = static_cast<uInt>(out.size() - stream.total_out);
        result = inflate(&stream, Z_NO_FLUSH);
        // The piece given is used up, more of the stream is to come: it gets the next piece.
        if (result == Z_BUF_ERROR && stream.avail_in == 0 && fed < compressed.size()) result = Z_OK;
    }
    const bool whole = result == Z_STREAM_END && stream.total_out <= largest;
    out.resize(whole ? stream.total_out : 0);
    inflateEnd(&stream);
    return whole;
}

unsigned ByteOf(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

std::uint32_t BigEndian(std::string_view bytes, std::size_t at, std::size_t count) {
    // Four bytes, as every size but a 2.2 frame's is, in one expression the compiler makes a
    // single load of.
    if (count == 4)
        return ByteOf(bytes, at) << 24 | ByteOf(bytes, at + 1) << 16 | ByteOf(bytes, at + 2) << 8 |
               ByteOf(bytes, at + 3);
    std::uint32_t value = 0;
    for (std::size_t k = 0; k < count; ++k) value = (value << 8) | ByteOf(bytes, at + k);
    return value;
}

// Four bytes of seven bits each; four bytes with a top bit set are taken as a plain number,
// as the taggers that wrote them meant (TagLib reads them so).
std::uint32_t SynchsafeOrPlain(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        if (ByteOf(bytes, at + k) & 0x80) return BigEndian(bytes, at, 4);
        value = (value << 7) | ByteOf(bytes, at + k);
    }
    return value;
}

// Four letters or digits at `at`: what a frame name looks like.
bool FrameNameAt(std::string_view bytes, std::uint32_t at) {
    if (at > bytes.size() || bytes.size() - at < 4) return false;
    for (std::size_t k = at; k < at + 4; ++k) {
        const char c = bytes[k];
        if ((c < 'A' || c > 'Z') && (c < '0' || c > '9')) return false;
    }
    return true;
}

void WriteSynchsafe(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t k = 0; k < 4; ++k) bytes[at + k] = static_cast<char>((value >> (7 * (3 - k))) & 0x7F);
}

// Undoes the unsynchronisation of a whole tag: every 0xFF 0x00 becomes 0xFF.
void Resynchronise(std::string_view bytes, std::string& out) {
    out.clear();
    out.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const char c = bytes[at++];
        out.push_back(c);
        if (c == '\xFF' && at < bytes.size() && bytes[at] == '\0') ++at;
    }
}

}  // namespace

// The field a frame of TagLib's name `id` can give.
ID3v2FieldReader::FieldOfFrame ID3v2FieldReader::FieldOfName(std::string_view id) {
    if (id == TitleName) return FieldOfFrame::Title;
    if (id == AlbumName) return FieldOfFrame::Album;
    if (id == TrackName) return FieldOfFrame::Track;
    if (id == "TPE1") return FieldOfFrame::Artist;
    if (id == "TDRC") return FieldOfFrame::RecordingDate;
    if (id == "TYER") return FieldOfFrame::Year;
    if (id == "TDRL") return FieldOfFrame::ReleaseDate;
    if (id == "TDOR") return FieldOfFrame::OriginalDate;
    if (id == "TCON") return FieldOfFrame::Genre;
    if (id == "TDAT") return FieldOfFrame::Day;
    return FieldOfFrame::None;
}

namespace {

std::string_view FirstValue(const ID3v2Tag::Frame* frame) {
    if (frame == nullptr || !frame->IsText || frame->Values.empty()) return {};
    return frame->Values.front();
}

}  // namespace

bool ID3v2FieldReader::Read(std::string_view tag, ID3v2Tag::Fields& fields) { return ReadFilled(tag, nullptr, fields); }

bool ID3v2FieldReader::Read(std::string_view tag, const FillTagBytes& fill, ID3v2Tag::Fields& fields) {
    return ReadFilled(tag, &fill, fields);
}

bool ID3v2FieldReader::IsWanted(std::string_view name) const {
    return std::find(WantedNames.begin(), WantedNames.end(), name) != WantedNames.end() ||
           (ReadsTitle && (name == TitleName || name == AlbumName || name == TrackName));
}

bool ID3v2FieldReader::ReadFilled(std::string_view tag, const FillTagBytes* fill, ID3v2Tag::Fields& fields) {
    fields.Title.clear();
    fields.Artist.clear();
    fields.Album.clear();
    fields.Track.clear();
    fields.Date.clear();
    fields.Genres.clear();
    PartsWay = false;
    switch (ReadTagHeader(tag, fill)) {
        case TagStart::None: return false;
        case TagStart::NoFrames: return true;
        case TagStart::Frames: break;
    }
    if (!KeepWantedFrames()) return false;
    return ChooseFields(fields);
}

ID3v2FieldReader::TagStart ID3v2FieldReader::ReadTagHeader(std::string_view tag, const FillTagBytes* fill) {
    Fill = fill;
    Tag = tag;
    TagWhole = fill == nullptr;
    Failed = false;
    Data = tag;
    DataAt = 0;
    if (!Have(0, TagHeaderSize + 4) || ID3v2Tag::WholeSize(tag) == 0) return TagStart::None;
    if (CacheBytes > LargestCacheBytes) ForgetCachedFrames();
    Version = ByteOf(tag, 3);
    TagFlags = ByteOf(tag, 5);
    std::size_t tagSize = 0;
    for (std::size_t at = 6; at < TagHeaderSize; ++at) tagSize = (tagSize << 7) | ByteOf(tag, at);
    if (tagSize == 0) return TagStart::NoFrames;
    Data = tag.substr(TagHeaderSize, tagSize);
    DataAt = TagHeaderSize;

    // A 2.3 extended header's size leaves out its own four bytes; ID3v2Tag reads the usual
    // sizes (6 and 10) the way of 2.4, and so is it done here.
    const bool extendedOfVersion3 = Version == 3 && (TagFlags & ExtendedHeader) != 0 &&
                                    tag.size() >= TagHeaderSize + 4 &&
                                    (BigEndian(tag, TagHeaderSize, 4) == 6 || BigEndian(tag, TagHeaderSize, 4) == 10);
    if ((TagFlags & Unsynchronised) != 0 && Version <= 3) {
        // The frames' sizes read right only once the whole tag is undone: it is read whole.
        if (!HaveAll()) return TagStart::None;
        Resynchronise(Data, Undone);
        Data = Undone;
    }
    FramesStart = 0;
    if ((TagFlags & ExtendedHeader) != 0) {
        if (Data.size() < 4) return TagStart::NoFrames;  // no room for a frame after it
        const std::size_t size = extendedOfVersion3 ? BigEndian(tag, TagHeaderSize, 4) + 4 : SynchsafeOrPlain(Data, 0);
        if (size <= Data.size()) FramesStart = size;
    }
    return TagStart::Frames;
}

bool ID3v2FieldReader::ChooseFields(ID3v2Tag::Fields& fields) {
    // The first frame that gives each field, and how many frames of each there are. A frame
    // that gives nothing (an invalid encoding, say) leaves the field to the next of its name.
    std::array<std::uint32_t, FieldCount> first;
    first.fill(NoFrame);
    std::array<int, FieldCount> count{};
    for (const Kept& frame : Frames) {
        const auto field = static_cast<std::size_t>(frame.Field);
        ++count[field];
        if (frame.Field == FieldOfFrame::None || first[field] != NoFrame) continue;
        first[field] = Decoded(frame);
        if (first[field] == NoFrame) PartsWay = true;
    }
    // TagLib joins a 2.3 year with the day of its own frame when the tag has one of each:
    // such a tag is read by TagLib whole, unless it is one TagLib reads otherwise.
    if (Version < 4 && !PartsWay && count[static_cast<std::size_t>(FieldOfFrame::Day)] == 1 &&
        count[static_cast<std::size_t>(FieldOfFrame::RecordingDate)] == 1) {
        const bool read = HaveAll() && ID3v2Tag::ReadFields(Tag, fields);
        if (!ReadsTitle) {
            fields.Title.clear();
            fields.Album.clear();
            fields.Track.clear();
        }
        return read;
    }
    // The places are looked up once every frame is made: the kept frames move as they grow.
    const auto firstOf = [&](FieldOfFrame field) -> const ID3v2Tag::Frame* {
        const std::uint32_t place = first[static_cast<std::size_t>(field)];
        return place == NoFrame ? nullptr : &CachedFrames[place].Made.Frame;
    };
    if (ReadsTitle) {
        fields.Title.assign(FirstValue(firstOf(FieldOfFrame::Title)));
        fields.Album.assign(FirstValue(firstOf(FieldOfFrame::Album)));
        fields.Track.assign(FirstValue(firstOf(FieldOfFrame::Track)));
    }
    fields.Artist.assign(FirstValue(firstOf(FieldOfFrame::Artist)));
    for (const FieldOfFrame date :
         {FieldOfFrame::RecordingDate, FieldOfFrame::Year, FieldOfFrame::ReleaseDate, FieldOfFrame::OriginalDate}) {
        fields.Date.assign(FirstValue(firstOf(date)));
        if (!fields.Date.empty()) break;
    }
    if (const ID3v2Tag::Frame* genre = firstOf(FieldOfFrame::Genre); genre != nullptr && genre->IsText)
        fields.Genres.assign(genre->Values.begin(), genre->Values.end());
    return true;
}

bool ID3v2FieldReader::Filled(std::size_t at, std::size_t count) {
    const std::size_t to = DataAt + at + std::min(count, Data.size() - at);
    if ((*Fill)(DataAt + at, to)) return true;
    Failed = true;
    return false;
}

bool ID3v2FieldReader::HaveAll() {
    if (TagWhole) return true;
    if (!(*Fill)(0, Tag.size())) {
        Failed = true;
        return false;
    }
    TagWhole = true;
    return true;
}

bool ID3v2FieldReader::FrameNameAfter(std::size_t at, std::uint32_t offset) {
    const std::string_view frame = Data.substr(at);
    if (offset <= frame.size() && frame.size() - offset >= 4 && !Have(at + offset, 4)) return false;
    return FrameNameAt(frame, offset);
}

// The size of the body of the 2.4 frame at `at`. Some taggers write 2.4 sizes as plain
// numbers; where the seven-bit reading leads to no frame name and the plain one does, the
// plain one is meant. The sums are of 32 bits, as TagLib makes them.
std::uint32_t ID3v2FieldReader::Version4FrameSize(std::size_t at) {
    const std::string_view frame = Data.substr(at);
    const std::uint32_t size = SynchsafeOrPlain(frame, 4);
    if (size <= 127 || FrameNameAfter(at, size + 10u)) return size;
    const std::uint32_t plain = BigEndian(frame, 4, 4);
    return FrameNameAfter(at, plain + 10u) ? plain : size;
}

inline const ID3v2FieldReader::FrameName& ID3v2FieldReader::NameOfFrame(unsigned version, std::string_view rawName) {
    // The raw name's bytes as one number, with the version and the name's length above them.
    std::uint32_t raw = 0;
    if (rawName.size() == sizeof raw) {
        std::memcpy(&raw, rawName.data(), sizeof raw);
    } else {
        for (std::size_t k = 0; k < rawName.size() && k < sizeof raw; ++k)
            raw |= std::uint32_t{static_cast<unsigned char>(rawName[k])} << (8 * k);
    }
    const std::uint64_t key = raw | std::uint64_t{version} << 32 | std::uint64_t{rawName.size()} << 40;
    const std::size_t recentSlot = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 58);
    static_assert(std::tuple_size_v<decltype(RecentNames)> == 64);
    const RecentName& recent = RecentNames[recentSlot];
    if (recent.Name != nullptr && recent.Key == key) return *recent.Name;
    return NameOfFrameAsked(version, rawName, key, recentSlot);
}

bool ID3v2FieldReader::FrameHeaderAt(std::size_t at, std::optional<FrameHead>& head) {
    head.reset();
    const std::size_t headerSize = Version < 3 ? 6 : 10;
    const std::string_view frame = Data.substr(at);
    if (frame.size() < headerSize) return true;
    FrameHead read;
    if (Version == 2) {
        read.Size = BigEndian(frame, 3, 3);
    } else if (Version == 3) {
        read.Size = BigEndian(frame, 4, 4);
        read.Flags = ByteOf(frame, 9);
    } else {
        read.Size = Version4FrameSize(at);
        if (Failed) return false;
        read.Flags = ByteOf(frame, 9);
    }
    // A frame larger than what is left of the tag ends the walk, as it does TagLib's.
    if (read.Size > frame.size()) return true;
    head = read;
    return true;
}

bool ID3v2FieldReader::KeepWantedFrames() {
    Frames.clear();
    const std::size_t headerSize = Version < 3 ? 6 : 10;
    const std::size_t nameSize = Version < 3 ? 3 : 4;
    // The frames run to the end of the tag's size. TagLib takes the extended header's size
    // (and a 2.4 footer's, which the size leaves out anyway) off the end as well, and so
    // misses the last frames of a tag with little padding; a frame it misses is read here.
    std::size_t tagLibEnd = Data.size() - FramesStart;
    if ((TagFlags & FooterPresent) != 0 && tagLibEnd >= FooterSize) tagLibEnd -= FooterSize;
    // A tag too short for one frame header is still looked at, as TagLib looks at it.
    const auto boundOf = [&](std::size_t end) {
        return end >= headerSize ? end - headerSize : std::numeric_limits<std::size_t>::max();
    };
    const std::size_t bound = boundOf(Data.size()), tagLibBound = boundOf(tagLibEnd);
    std::optional<FrameHead> head;
    for (std::size_t at = FramesStart; at < bound;) {
        if (!Have(at, headerSize)) return false;
        if (at >= Data.size() || Data[at] == '\0') break;  // the padding
        if (!FrameHeaderAt(at, head)) return false;
        if (!head) break;
        if (at >= tagLibBound) PartsWay = true;
        const std::size_t next = at + headerSize + head->Size;
        // An empty frame (iTunes writes one), or one whose data length leaves it no body, is
        // passed over: the frames after it are what the tag holds.
        const bool lengthOfItsOwn = Version == 4 && (head->Flags & DataLength4) != 0;
        if (head->Size <= (lengthOfItsOwn ? 4u : 0u)) {
            PartsWay = true;
            at = next;
            continue;
        }
        const FrameName& name = NameOfFrame(Version, Data.substr(at, nameSize));
        // So is a frame of a name TagLib takes no frame of ("tpe1", bytes that are no name).
        if (name.Name.empty()) {
            PartsWay = true;
            at = next;
            continue;
        }
        // TagLib inflates a compressed frame, whatever it is, without a limit.
        if (IsCompressed(Version, head->Flags)) PartsWay = true;
        if (name.Wanted) {
            // A compressed frame is read as far as it is inflated.
            const bool readLater = IsCompressed(Version, head->Flags);
            if (!Have(at, headerSize + (readLater ? std::min<std::uint32_t>(head->Size, 16) : head->Size)))
                return false;
            if (HasBytesOfItsOwn(Version, head->Flags)) PartsWay = true;
            Frames.push_back({at, head->Size, static_cast<unsigned char>(head->Flags), name.Field});
        }
        // The body of any other frame is passed over unread.
        at = next;
    }
    return true;
}

const ID3v2FieldReader::FrameName& ID3v2FieldReader::NameOfFrameAsked(unsigned version, std::string_view rawName,
                                                                      std::uint64_t key, std::size_t recentSlot) {
    if (const auto known = Names.find(key); known != Names.end()) {
        RecentNames[recentSlot] = {key, &known->second};
        return known->second;
    }
    if (Names.size() >= LargestNameCount) {
        Names.clear();
        RecentNames.fill({});
    }
    // A frame of that name with one byte of text: TagLib's name for it, or none when it
    // takes no frame of that name.
    std::string probe(rawName);
    if (version == 2) {
        probe += std::string("\0\0\x02", 3);
    } else {
        probe += std::string("\0\0\0\x02\0\0", 6);
    }
    probe += std::string("\0x", 2);
    FrameName name;
    if (ID3v2Tag::DecodeFrame(version, false, probe, Probe)) {
        name.Name = Probe.Id;
        name.Wanted = IsWanted(rawName) || IsWanted(name.Name);
        name.Field = name.Wanted ? FieldOfName(name.Name) : FieldOfFrame::None;
    }
    const FrameName& made = Names.emplace(key, std::move(name)).first->second;
    RecentNames[recentSlot] = {key, &made};
    return made;
}

std::size_t ID3v2FieldReader::FrameBytesHash::operator()(std::string_view bytes) const { return NameHash(bytes); }

bool ID3v2FieldReader::MakePlainFrame(std::size_t at, std::string_view bytes, unsigned flags) {
    std::string_view body = bytes.substr(10);
    const auto takeOff = [&body](std::size_t count) {
        if (body.size() < count) return false;
        body.remove_prefix(count);
        return true;
    };
    bool compressed = false, unsynchronised = false;
    std::string_view withLength;  // a 2.4 body from its data length on
    // The bytes of its own come in the order of the flags that announce them.
    if (Version == 3) {
        compressed = (flags & Compressed3) != 0;
        if ((compressed && !takeOff(4)) || (flags & Encrypted3) != 0) return false;
        if ((flags & Grouped3) != 0 && !takeOff(1)) return false;
    } else {
        if ((flags & Grouped4) != 0 && !takeOff(1)) return false;
        if ((flags & Encrypted4) != 0) return false;
        withLength = body;
        if ((flags & (Compressed4 | DataLength4)) != 0 && !takeOff(4)) return false;
        compressed = (flags & Compressed4) != 0;
        unsynchronised = (flags & Unsynchronised4) != 0 || (TagFlags & Unsynchronised) != 0;
    }
    // The size a compressed frame says it inflates to: one past the limit is not inflated.
    if (compressed && Version == 3 && BigEndian(bytes, 10, 4) > LargestInflatedFrameBytes) return false;
    // A 2.4 data length is that size, where it is one (seven-bit): a stream without it (see
    // below) begins with bytes that are not.
    if (compressed && Version == 4 && (flags & DataLength4) != 0 && (BigEndian(withLength, 0, 4) & 0x80808080u) == 0 &&
        SynchsafeOrPlain(withLength, 0) > LargestInflatedFrameBytes)
        return false;
    if (unsynchronised) {
        if (!Have(at, bytes.size())) return false;
        Resynchronise(body, PlainBody);
        body = PlainBody;
    }
    if (compressed) {
        // The stream is read as it is inflated: a frame of megabytes that inflates past the
        // limit is read no further than that.
        const auto have = [&](std::string_view stream) {
            return [this, stream](std::size_t from, std::size_t count) {
                if (stream.data() < Data.data() || stream.data() >= Data.data() + Data.size()) return true;
                return Have(static_cast<std::size_t>(stream.data() - Data.data()) + from, count);
            };
        };
        // Some early writer of 2.4 left the data length out: its stream begins there.
        if (!InflateWithin(body, LargestInflatedFrameBytes, Inflated, have(body)) &&
            (Failed || withLength.empty() || unsynchronised ||
             !InflateWithin(withLength, LargestInflatedFrameBytes, Inflated, have(withLength))))
            return false;
        body = Inflated;
    }
    if (body.empty()) return false;
    Plain.assign(bytes.substr(0, 4));
    Plain.append(4, '\0');
    if (Version == 3) {
        for (std::size_t k = 0; k < 4; ++k) Plain[4 + k] = static_cast<char>((body.size() >> (8 * (3 - k))) & 0xFF);
    } else {
        WriteSynchsafe(Plain, 4, static_cast<std::uint32_t>(body.size()));
    }
    Plain.append(2, '\0');
    Plain.append(body);
    // As Decoded writes a 2.4 size: followed by a frame name, so that TagLib reads it seven-bit.
    if (Version == 4 && body.size() > 127) Plain.append("XXXX");
    return true;
}

std::uint32_t ID3v2FieldReader::Decoded(const Kept& frame) {
    const std::size_t headerSize = Version < 3 ? 6 : 10;
    std::string_view bytes = Data.substr(frame.At, headerSize + frame.Size);
    bool unsynchronised = Version == 4 && (TagFlags & Unsynchronised) != 0;
    if (HasBytesOfItsOwn(Version, frame.Flags)) {
        if (!MakePlainFrame(frame.At, bytes, frame.Flags)) return NoFrame;
        bytes = Plain;
        unsynchronised = false;
    } else if (Version == 4) {
        // The size TagLib found for the frame within its tag, written so that it finds the
        // same without the frames around it: seven-bit, and followed by a frame name.
        Key.assign(bytes);
        WriteSynchsafe(Key, 4, frame.Size);
        if (frame.Size > 127 && bytes.size() == headerSize + frame.Size) Key.append("XXXX");
        bytes = Key;
    }
    // Every wanted frame is a text frame, whose body begins with its text's encoding; one of
    // no encoding of the format would be read by TagLib as UTF-16, into nonsense.
    if (bytes.size() <= headerSize || ByteOf(bytes, headerSize) > 3) return NoFrame;
    const auto head = static_cast<unsigned char>(Version * 2 + (unsynchronised ? 1 : 0));
    const std::uint64_t hash = (FrameBytesHash{}(bytes) + head) * 0x9E3779B97F4A7C15ull;
    if (const std::uint32_t known = CachedFor(bytes, head, hash); known != NoFrame) return known;
    KnownFrame made;
    if (!ID3v2Tag::DecodeFrame(Version, unsynchronised, bytes, made.Frame)) return NoFrame;
    made.Field = FieldOfName(made.Frame.Id);
    return Cache(bytes, head, hash, std::move(made));
}

std::uint32_t ID3v2FieldReader::CachedFor(std::string_view bytes, unsigned char head, std::uint64_t hash) const {
    if (CacheSlots.empty()) return NoFrame;
    const std::size_t mask = CacheSlots.size() - 1;
    const auto check = static_cast<std::uint32_t>(hash);
    for (std::size_t slot = hash >> (64 - CacheSlotBits); CacheSlots[slot].Place != 0; slot = (slot + 1) & mask) {
        if (CacheSlots[slot].Check != check) continue;
        const std::uint32_t place = CacheSlots[slot].Place - 1;
        const CachedFrame& cached = CachedFrames[place];
        if (cached.Hash == hash && cached.Head == head && cached.Bytes == bytes) return place;
    }
    return NoFrame;
}

void ID3v2FieldReader::PlaceInSlots(std::uint64_t hash, std::uint32_t place) {
    const std::size_t mask = CacheSlots.size() - 1;
    std::size_t slot = hash >> (64 - CacheSlotBits);
    while (CacheSlots[slot].Place != 0) slot = (slot + 1) & mask;
    CacheSlots[slot] = {place + 1, static_cast<std::uint32_t>(hash)};
}

std::uint32_t ID3v2FieldReader::Cache(std::string_view bytes, unsigned char head, std::uint64_t hash, KnownFrame made) {
    if ((CachedFrames.size() + 1) * 2 > CacheSlots.size()) {
        CacheSlotBits = std::max(CacheSlotBits + 1, 10u);
        CacheSlots.assign(std::size_t{1} << CacheSlotBits, CacheSlot{});
        for (std::size_t place = 0; place < CachedFrames.size(); ++place)
            PlaceInSlots(CachedFrames[place].Hash, static_cast<std::uint32_t>(place));
    }
    std::size_t bytesHeld = bytes.size() + made.Frame.Id.size() + 96;
    for (const std::string& value : made.Frame.Values) bytesHeld += value.size() + 32;
    CacheBytes += bytesHeld;
    const auto place = static_cast<std::uint32_t>(CachedFrames.size());
    CachedFrames.push_back({hash, head, std::string(bytes), std::move(made)});
    PlaceInSlots(hash, place);
    return place;
}

void ID3v2FieldReader::ForgetCachedFrames() {
    CachedFrames.clear();
    CacheSlots.clear();
    CacheSlotBits = 0;
    CacheBytes = 0;
}
