#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tags/ID3v2Tag.h"

// Reads the fields the filing uses from one ID3v2 tag after another, giving exactly what
// ID3v2Tag::ReadFields gives, at a fraction of its cost. TagLib makes an object of every
// frame of a tag, pictures and comments included, and that costs several times the reading
// of the tag from the disk. Here the frame headers are walked as TagLib walks them (the same
// sizes, the same place where it stops), and only the frames that can give the artist, a
// date or the genre are handed to TagLib, one at a time. A frame of the same bytes gives the
// same values, and the songs of an album or an artist repeat their frames, so what TagLib
// made of a frame is kept for the next song that carries those bytes.
//
// The rare tags where TagLib reads past the end of a frame (a compressed frame, or one with a
// data length of its own) or joins a 2.3 year with its day and month are handed to TagLib
// whole, so those too give what TagLib gives.
class ID3v2FieldReader {
public:
    // As ID3v2Tag::ReadFields: the fields of the tag whose bytes (from its header on) are
    // `tag`; false, and the fields empty, when the bytes hold no tag that can be read.
    bool Read(std::string_view tag, ID3v2Tag::Fields& fields);

private:
    struct Kept {
        std::size_t At;
        std::size_t Size;  // the frame's body, as TagLib sizes it
    };
    struct TransparentHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using FrameCache = std::unordered_map<std::string, ID3v2Tag::Frame, TransparentHash, std::equal_to<>>;

    // The frames a walk like TagLib's visits in `data` that can matter, into Frames; false
    // when one of them needs the whole tag.
    bool KeepWantedFrames(std::string_view data, unsigned version, unsigned flags, std::size_t start);
    // The name TagLib gives a frame of `rawName`: "" when it takes no frame of that name.
    struct FrameName {
        std::string Name;
        bool Wanted = false;  // the raw name or TagLib's is one that the fields are read from
    };
    const FrameName& NameOfFrame(unsigned version, std::string_view rawName);
    const ID3v2Tag::Frame* Decoded(std::string_view data, unsigned version, bool unsynchronised, const Kept& frame);

    std::vector<Kept> Frames;
    std::vector<const ID3v2Tag::Frame*> Made;
    std::string Undone;
    std::string Key;
    ID3v2Tag::Frame Scratch;
    ID3v2Tag::Frame Probe;
    FrameCache Cache;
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
