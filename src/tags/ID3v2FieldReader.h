#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tags/ID3v2Tag.h"

// Reads the fields the filing uses from one ID3v2 tag after another, at a fraction of the
// cost of ID3v2Tag::ReadFields. TagLib makes an object of every frame of a tag, pictures and
// comments included, and that costs several times the reading of the tag from the disk. Here
// the frame headers are walked, and only the frames that can give the artist, a date or the
// genre (and the title, where it is asked for) are handed to TagLib, one at a time. A frame
// of the same bytes gives the same values, and the songs of an album or an artist repeat
// their frames, so what TagLib made of a frame is kept for the next song that carries those
// bytes.
//
// The walk reads the tags that real taggers write as mutagen does, the reader most taggers
// are tested with, where TagLib loses frames: an empty frame (iTunes starts its tags with
// an empty encoder frame) or one of an invalid name is passed over and the walk goes on;
// the frames run to the end of the tag's size, whatever extended header or footer it has;
// the grouping byte of a grouped frame is no part of its text; a text of an invalid
// encoding drops its frame. A compressed frame is inflated here, and never to more than
// LargestInflatedFrameBytes: a text needs a few KiB, and a frame of a few hundred KiB can
// inflate to gigabytes; the frame is read from the disk only as far as it is inflated. In
// every other tag the fields are those TagLib gives (a 2.3 year joined with its day and
// month included).
//
// The tag need not be at hand whole: a reader from a file hands over a buffer of the tag's
// size whose bytes are filled as the walk asks for them, so that the bodies of the frames not
// read (a cover picture of megabytes) are never read from the disk.
class ID3v2FieldReader {
public:
    // Called with the bytes [from, to) of the tag before any of them is looked at, to fill
    // them in; false when they cannot be had.
    using FillTagBytes = std::function<bool(std::size_t from, std::size_t to)>;

    // What a compressed frame may inflate to; a frame that inflates to more, or says it does,
    // is taken as absent. A text of a tag needs a few KiB; inflating a MiB takes milliseconds,
    // which a song of every album would add to the filing.
    static constexpr std::size_t LargestInflatedFrameBytes = std::size_t{64} << 10;

    // With `readTitle`, the frames that name a song are read too: its title, album and track
    // (the filing has no use for them, and a title is rarely the same from one song to the
    // next).
    explicit ID3v2FieldReader(bool readTitle = false) : ReadsTitle(readTitle) {}

    // As ID3v2Tag::ReadFields: the fields of the tag whose bytes (from its header on) are
    // `tag`; false, and the fields empty, when the bytes hold no tag that can be read.
    bool Read(std::string_view tag, ID3v2Tag::Fields& fields);
    // The same of a tag whose bytes are there only where `fill` was asked for them. False,
    // and the fields empty, also when `fill` fails.
    bool Read(std::string_view tag, const FillTagBytes& fill, ID3v2Tag::Fields& fields);

    // Whether the tag read last held something that TagLib reads otherwise (see above): an
    // empty frame or one of an invalid name, a frame beyond where TagLib ends the frames, a
    // grouped, compressed or encrypted frame or one with a data length of its own, or a
    // wanted frame TagLib makes nothing of or whose text encoding is invalid.
    bool LastTagPartsWayWithTagLib() const { return PartsWay; }

private:
    // A frame's bytes are hashed for every song: eight bytes at a step, where the standard
    // hash costs several times as much for frames of a few dozen bytes.
    struct FrameBytesHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view bytes) const;
    };
    // Which of the fields a frame TagLib made can give, by its TagLib name, found once when
    // the frame is made rather than by comparing names for every song.
    enum class FieldOfFrame : unsigned char {
        None,
        Title,
        Artist,
        RecordingDate,
        Year,
        ReleaseDate,
        OriginalDate,
        Genre,
        Album,
        Track,
        Day
    };
    struct KnownFrame {
        ID3v2Tag::Frame Frame;
        FieldOfFrame Field = FieldOfFrame::None;
    };
    static FieldOfFrame FieldOfName(std::string_view id);
    static constexpr std::size_t FieldCount = static_cast<std::size_t>(FieldOfFrame::Day) + 1;
    struct Kept {
        std::size_t At;
        std::uint32_t Size;   // the frame's body, as TagLib sizes it
        unsigned char Flags;  // the second byte of its flags (2.3 and 2.4)
        FieldOfFrame Field;
    };
    // A frame's size and flags, as its header at a place of the walk says them.
    struct FrameHead {
        std::uint32_t Size = 0;
        unsigned Flags = 0;
    };
    // What TagLib made of a frame's bytes, kept for the songs that carry the same bytes.
    struct CachedFrame {
        std::uint64_t Hash = 0;
        unsigned char Head = 0;  // the version and whether the frame is unsynchronised by itself
        std::string Bytes;       // the bytes handed to TagLib
        KnownFrame Made;
    };

    // The steps of a read. The tag's header: its version, flags and the frames' bytes (Data,
    // undone where the whole tag is unsynchronised), and where the first frame begins.
    enum class TagStart { None, NoFrames, Frames };
    TagStart ReadTagHeader(std::string_view tag, const FillTagBytes* fill);
    // The frames of Data that can give a field, into Frames; false when the bytes cannot be had.
    bool KeepWantedFrames();
    // The header of the frame at `at`: none where the walk ends (no room for the frame's
    // body). False, and Failed set, when its bytes cannot be had.
    bool FrameHeaderAt(std::size_t at, std::optional<FrameHead>& head);
    // The fields from the first frame of each that gives one.
    bool ChooseFields(ID3v2Tag::Fields& fields);
    // The name TagLib gives a frame of `rawName`: "" when it takes no frame of that name.
    struct FrameName {
        std::string Name;
        bool Wanted = false;  // the raw name or TagLib's is one that the fields are read from
        FieldOfFrame Field = FieldOfFrame::None;
    };
    bool IsWanted(std::string_view name) const;
    const FrameName& NameOfFrame(unsigned version, std::string_view rawName);
    // NameOfFrame of a name not among the recent ones: `key` and `recentSlot` are its own.
    const FrameName& NameOfFrameAsked(unsigned version, std::string_view rawName, std::uint64_t key,
                                      std::size_t recentSlot);
    bool ReadFilled(std::string_view tag, const FillTagBytes* fill, ID3v2Tag::Fields& fields);
    // Asks for the bytes [at, at + count) of the walked data, cut at its end; false when
    // they cannot be had (and then Failed is set).
    bool Have(std::size_t at, std::size_t count) { return TagWhole || at >= Data.size() || Filled(at, count); }
    bool Filled(std::size_t at, std::size_t count);
    bool HaveAll();
    // Whether a frame name stands `offset` bytes after the frame at `at`.
    bool FrameNameAfter(std::size_t at, std::uint32_t offset);
    std::uint32_t Version4FrameSize(std::size_t at);
    // The place in CachedFrames of what TagLib makes of the frame; NoFrame when it makes none.
    static constexpr std::uint32_t NoFrame = static_cast<std::uint32_t>(-1);
    std::uint32_t Decoded(const Kept& frame);
    // The frame of `bytes` as a frame of the same name with no flags, into Plain: its grouping
    // byte and data length taken off, its body undone and inflated. False when it gives no
    // frame (encrypted, too short, not inflated, or inflated past LargestInflatedFrameBytes).
    // `at`: the frame's place in Data, whose bytes a compressed frame asks for as it is
    // inflated (the others are at hand).
    bool MakePlainFrame(std::size_t at, std::string_view bytes, unsigned flags);
    // The place of the frame kept for these bytes under `head`, or NoFrame; `hash` is their hash.
    std::uint32_t CachedFor(std::string_view bytes, unsigned char head, std::uint64_t hash) const;
    std::uint32_t Cache(std::string_view bytes, unsigned char head, std::uint64_t hash, KnownFrame made);
    void PlaceInSlots(std::uint64_t hash, std::uint32_t place);
    void ForgetCachedFrames();

    bool ReadsTitle = false;
    // The tag being read.
    unsigned Version = 0;
    unsigned TagFlags = 0;
    std::size_t FramesStart = 0;  // in Data
    bool PartsWay = false;

    // The walk's bytes and how to fill them: `Fill` is null when the tag is at hand whole.
    const FillTagBytes* Fill = nullptr;
    std::string_view Tag;
    bool TagWhole = true;    // every byte of Tag is at hand
    std::string_view Data;   // the frames' bytes the walk reads: a part of Tag, or all of it undone
    std::size_t DataAt = 0;  // where Data stands in Tag while it is a part of it
    bool Failed = false;

    std::vector<Kept> Frames;
    std::string Undone;
    std::string Key;
    std::string Plain, PlainBody, Inflated;
    ID3v2Tag::Frame Probe;
    // The kept frames, and an open-addressed table of their places with room for twice as
    // many: a slot holds a place + 1 (0 when free) and more bits of the hash, so that nearly
    // every look-up reads one slot and one kept frame.
    struct CacheSlot {
        std::uint32_t Place = 0;
        std::uint32_t Check = 0;
    };
    std::vector<CachedFrame> CachedFrames;
    std::vector<CacheSlot> CacheSlots;
    unsigned CacheSlotBits = 0;
    std::size_t CacheBytes = 0;
    std::unordered_map<std::uint64_t, FrameName> Names;
    // The names of the last frames asked about, by their raw name: a tag has a few dozen
    // frame names at most, and the next song has the same.
    struct RecentName {
        std::uint64_t Key = 0;
        const FrameName* Name = nullptr;
    };
    std::array<RecentName, 64> RecentNames{};
};
