#include "tags/ID3v2FieldReader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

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

bool Wanted(std::string_view name) {
    return std::find(WantedNames.begin(), WantedNames.end(), name) != WantedNames.end();
}

unsigned Byte(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

std::uint32_t BigEndian(std::string_view bytes, std::size_t at, std::size_t count) {
    // Four bytes, as every size but a 2.2 frame's is, in one expression the compiler makes a
    // single load of.
    if (count == 4)
        return Byte(bytes, at) << 24 | Byte(bytes, at + 1) << 16 | Byte(bytes, at + 2) << 8 | Byte(bytes, at + 3);
    std::uint32_t value = 0;
    for (std::size_t k = 0; k < count; ++k) value = (value << 8) | Byte(bytes, at + k);
    return value;
}

// Four bytes of seven bits each; four bytes with a top bit set are taken as a plain number,
// as the taggers that wrote them meant (TagLib reads them so).
std::uint32_t SynchsafeOrPlain(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        if (Byte(bytes, at + k) & 0x80) return BigEndian(bytes, at, 4);
        value = (value << 7) | Byte(bytes, at + k);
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

bool ID3v2FieldReader::ReadFilled(std::string_view tag, const FillTagBytes* fill, ID3v2Tag::Fields& fields) {
    fields.Artist.clear();
    fields.Date.clear();
    fields.Genres.clear();
    Fill = fill;
    Tag = tag;
    TagWhole = fill == nullptr;
    Failed = false;
    Data = tag;
    DataAt = 0;
    if (!Have(0, TagHeaderSize + 4) || ID3v2Tag::WholeSize(tag) == 0) return false;
    if (CacheBytes > LargestCacheBytes) ForgetCachedFrames();
    const unsigned version = Byte(tag, 3);
    const unsigned flags = Byte(tag, 5);
    std::size_t tagSize = 0;
    for (std::size_t at = 6; at < TagHeaderSize; ++at) tagSize = (tagSize << 7) | Byte(tag, at);
    if (tagSize == 0) return true;
    Data = tag.substr(TagHeaderSize, tagSize);
    DataAt = TagHeaderSize;
    const std::string_view& data = Data;

    // A 2.3 extended header's size leaves out its own four bytes; ID3v2Tag reads the usual
    // sizes (6 and 10) the way of 2.4, and so is it done here.
    const bool extendedOfVersion3 = version == 3 && (flags & ExtendedHeader) != 0 && tag.size() >= TagHeaderSize + 4 &&
                                    (BigEndian(tag, TagHeaderSize, 4) == 6 || BigEndian(tag, TagHeaderSize, 4) == 10);
    if ((flags & Unsynchronised) != 0 && version <= 3) {
        // The frames' sizes read right only once the whole tag is undone: it is read whole.
        if (!HaveAll()) return false;
        Resynchronise(Data, Undone);
        Data = Undone;
    }
    // The tags TagLib must read whole for the fields to be its own.
    const auto readWhole = [&] { return HaveAll() && ID3v2Tag::ReadFields(tag, fields); };
    std::size_t start = 0;
    if ((flags & ExtendedHeader) != 0) {
        if (data.size() < 4) return true;  // no room for a frame after it
        const std::size_t size = extendedOfVersion3 ? BigEndian(tag, TagHeaderSize, 4) + 4 : SynchsafeOrPlain(data, 0);
        if (size <= data.size()) start = size;
    }
    if (!KeepWantedFrames(data, version, flags, start)) return !Failed && readWhole();
    if (Failed) return false;

    const bool frameByFrame = version == 4 && (flags & Unsynchronised) != 0;
    // The first frame that gives each field, and how many give it.
    constexpr std::size_t FieldCount = static_cast<std::size_t>(FieldOfFrame::Day) + 1;
    std::array<std::uint32_t, FieldCount> first;
    first.fill(NoFrame);
    std::array<int, FieldCount> count{};
    for (const Kept& frame : Frames) {
        const std::uint32_t made = Decoded(data, version, frameByFrame, frame);
        if (made == NoFrame) return readWhole();
        const auto field = static_cast<std::size_t>(CachedFrames[made].Made.Field);
        if (first[field] == NoFrame) first[field] = made;
        ++count[field];
    }
    // The places are looked up once every frame is made: the kept frames move as they grow.
    const auto firstOf = [&](FieldOfFrame field) -> const ID3v2Tag::Frame* {
        const std::uint32_t place = first[static_cast<std::size_t>(field)];
        return place == NoFrame ? nullptr : &CachedFrames[place].Made.Frame;
    };
    // TagLib joins a 2.3 year with the day of its own frame when the tag has one of each.
    if (version < 4 && count[static_cast<std::size_t>(FieldOfFrame::Day)] == 1 &&
        count[static_cast<std::size_t>(FieldOfFrame::RecordingDate)] == 1)
        return readWhole();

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

bool ID3v2FieldReader::KeepWantedFrames(std::string_view data, unsigned version, unsigned flags, std::size_t start) {
    Frames.clear();
    const std::size_t headerSize = version < 3 ? 6 : 10;
    const std::size_t nameSize = version < 3 ? 3 : 4;
    // TagLib takes the extended header's size off the end too, though the frames begin after
    // it: a tag with little padding ends its frames early, and so it does here.
    std::size_t end = data.size() - start;
    if ((flags & FooterPresent) != 0 && end >= FooterSize) end -= FooterSize;
    // A tag too short for one frame header is still looked at, as TagLib looks at it.
    const std::size_t bound = end >= headerSize ? end - headerSize : std::numeric_limits<std::size_t>::max();
    for (std::size_t at = start; at < bound;) {
        if (!Have(at, headerSize)) return false;
        if (at >= data.size() || data[at] == '\0') break;  // the padding
        const std::string_view frame = data.substr(at);
        if (frame.size() < headerSize) break;
        std::uint32_t size = 0;
        unsigned frameFlags = 0;
        if (version == 2) {
            size = BigEndian(frame, 3, 3);
        } else if (version == 3) {
            size = BigEndian(frame, 4, 4);
            frameFlags = Byte(frame, 9);
        } else {
            size = Version4FrameSize(at);
            if (Failed) return false;
            frameFlags = Byte(frame, 9);
        }
        const bool lengthOfItsOwn = version == 4 && (frameFlags & 0x01) != 0;
        if (size <= (lengthOfItsOwn ? 4u : 0u) || size > frame.size()) break;
        const FrameName& name = NameOfFrame(version, frame.substr(0, nameSize));
        if (name.Name.empty()) break;
        if (name.Wanted) {
            // A compressed frame, or one with a data length, is read by TagLib past its end.
            const bool readsPastItsEnd =
                (version == 3 && (frameFlags & 0x80) != 0) || (version == 4 && (frameFlags & 0x09) != 0);
            if (readsPastItsEnd) return false;
            if (!Have(at, headerSize + size)) return false;
            Frames.push_back({at, size});
        }
        // The body of any other frame is passed over unread.
        at += size + headerSize;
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
        name.Wanted = Wanted(rawName) || Wanted(name.Name);
    }
    const FrameName& made = Names.emplace(key, std::move(name)).first->second;
    RecentNames[recentSlot] = {key, &made};
    return made;
}

std::size_t ID3v2FieldReader::FrameBytesHash::operator()(std::string_view bytes) const { return NameHash(bytes); }

std::uint32_t ID3v2FieldReader::Decoded(std::string_view data, unsigned version, bool unsynchronised,
                                        const Kept& frame) {
    const std::size_t headerSize = version < 3 ? 6 : 10;
    std::string_view bytes = data.substr(frame.At, headerSize + frame.Size);
    if (version == 4) {
        // The size TagLib found for the frame within its tag, written so that it finds the
        // same without the frames around it: seven-bit, and followed by a frame name.
        Key.assign(bytes);
        WriteSynchsafe(Key, 4, frame.Size);
        if (frame.Size > 127 && bytes.size() == headerSize + frame.Size) Key.append("XXXX");
        bytes = Key;
    }
    const auto head = static_cast<unsigned char>(version * 2 + (unsynchronised ? 1 : 0));
    const std::uint64_t hash = (FrameBytesHash{}(bytes) + head) * 0x9E3779B97F4A7C15ull;
    if (const std::uint32_t known = CachedFor(bytes, head, hash); known != NoFrame) return known;
    KnownFrame made;
    if (!ID3v2Tag::DecodeFrame(version, unsynchronised, bytes, made.Frame)) return NoFrame;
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
