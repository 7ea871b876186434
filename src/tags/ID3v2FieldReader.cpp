#include "tags/ID3v2FieldReader.h"

#include <algorithm>
#include <array>
#include <limits>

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

const ID3v2Tag::Frame* FirstNamed(const std::vector<const ID3v2Tag::Frame*>& frames, std::string_view name) {
    for (const ID3v2Tag::Frame* frame : frames) {
        if (frame->Id == name) return frame;
    }
    return nullptr;
}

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
    if (CacheBytes > LargestCacheBytes) {
        Cache.clear();
        CacheBytes = 0;
    }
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
    Made.clear();
    for (const Kept& frame : Frames) {
        const ID3v2Tag::Frame* made = Decoded(data, version, frameByFrame, frame);
        if (made == nullptr) return readWhole();
        Made.push_back(made);
    }
    // TagLib joins a 2.3 year with the day of its own frame when the tag has one of each.
    const auto count = [&](std::string_view name) {
        return std::count_if(Made.begin(), Made.end(), [&](const ID3v2Tag::Frame* f) { return f->Id == name; });
    };
    if (version < 4 && count("TDAT") == 1 && count("TDRC") == 1) return readWhole();

    fields.Artist.assign(FirstValue(FirstNamed(Made, "TPE1")));
    for (const char* date : {"TDRC", "TYER", "TDRL", "TDOR"}) {
        fields.Date.assign(FirstValue(FirstNamed(Made, date)));
        if (!fields.Date.empty()) break;
    }
    if (const ID3v2Tag::Frame* genre = FirstNamed(Made, "TCON"); genre != nullptr && genre->IsText)
        fields.Genres.assign(genre->Values.begin(), genre->Values.end());
    return true;
}

bool ID3v2FieldReader::Have(std::size_t at, std::size_t count) {
    if (TagWhole) return true;
    if (at >= Data.size()) return true;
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

const ID3v2FieldReader::FrameName& ID3v2FieldReader::NameOfFrame(unsigned version, std::string_view rawName) {
    std::uint64_t key = version;
    for (char c : rawName) key = (key << 8) | static_cast<unsigned char>(c);
    key |= std::uint64_t{rawName.size()} << 48;
    RecentName& recent = RecentNames[(key ^ (key >> 13) ^ (key >> 29)) % RecentNames.size()];
    if (recent.Name != nullptr && recent.Key == key) return *recent.Name;
    if (const auto known = Names.find(key); known != Names.end()) {
        recent = {key, &known->second};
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
    RecentNames[(key ^ (key >> 13) ^ (key >> 29)) % RecentNames.size()] = {key, &made};
    return made;
}

const ID3v2Tag::Frame* ID3v2FieldReader::Decoded(std::string_view data, unsigned version, bool unsynchronised,
                                                 const Kept& frame) {
    const std::size_t headerSize = version < 3 ? 6 : 10;
    const std::string_view bytes = data.substr(frame.At, headerSize + frame.Size);
    Key.assign(1, static_cast<char>(version));
    Key.push_back(unsynchronised ? '1' : '0');
    constexpr std::size_t KeyHead = 2;
    Key.append(bytes);
    if (version == 4) {
        // The size TagLib found for the frame within its tag, written so that it finds the
        // same without the frames around it: seven-bit, and followed by a frame name.
        WriteSynchsafe(Key, KeyHead + 4, frame.Size);
        if (frame.Size > 127 && bytes.size() == headerSize + frame.Size) Key.append("XXXX");
    }
    if (const auto known = Cache.find(std::string_view(Key)); known != Cache.end()) return &known->second;
    ID3v2Tag::Frame made;
    if (!ID3v2Tag::DecodeFrame(version, unsynchronised, std::string_view(Key).substr(KeyHead), made)) return nullptr;
    std::size_t bytesHeld = Key.size() + made.Id.size() + 64;
    for (const std::string& value : made.Values) bytesHeld += value.size() + 32;
    CacheBytes += bytesHeld;
    return &Cache.emplace(Key, std::move(made)).first->second;
}
