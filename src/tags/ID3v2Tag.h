#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The ID3v2 tag at the start of an MP3 file (versions 2.2, 2.3 and 2.4), as bytes. The
// frames are read by TagLib, which knows every version's frame names, text encodings,
// unsynchronisation and extended headers; this file is the only one that sees it.
namespace ID3v2Tag {

inline constexpr std::size_t HeaderSize = 10;
// How much of a tag is read at most: a picture of several megabytes is no reason to hold
// that much memory, and the text frames come before it in every tagger's output that
// matters.
inline constexpr std::size_t LargestReadBytes = std::size_t{16} << 20;

// The bytes the whole tag takes at the start of a file whose first bytes are `start`:
// header, frames and padding (and the footer of a 2.4 tag that has one). 0 when `start`
// does not begin with a header of a version that is read (2.2 to 2.4), or the header is
// damaged (a size byte with its top bit set).
std::size_t WholeSize(std::string_view start);

// The text frames that the filing of songs reads, as UTF-8. Empty texts where the tag has
// no such frame.
struct Fields {
    std::string Title;                // the first title of the title frame, where it is asked for
    std::string Artist;               // the first artist of the lead artist frame
    std::string Album;                // the album frame's first value, where the title is asked for
    std::string Track;                // the track frame's first value ("3", "3/12"), as the album
    std::string Date;                 // the recording date or year ("1999", "1999-05-01"), else the release date
    std::vector<std::string> Genres;  // the genre frame's values as written: "17", "(17)Rock", "Rock", ...
};

// The fields of a tag whose bytes (from its header on) are `tag`, TagLib reading the whole
// tag. False, and the fields empty, when the bytes hold no tag that can be read; a tag cut
// short gives what its whole frames hold. ID3v2FieldReader gives the same fields faster, and
// reads right the tags TagLib misreads; TagLib inflates a compressed frame without a limit,
// so a tag that may hold one is not handed to this.
bool ReadFields(std::string_view tag, Fields& fields);

// One frame as TagLib makes it: its name (as TagLib names it: the names of 2.4, where it
// knows them) and, for a text frame, its values as UTF-8.
struct Frame {
    std::string Id;
    bool IsText = false;
    std::vector<std::string> Values;
};

// TagLib's frame of the bytes of one frame (its header on) of a tag of `version`, which is
// unsynchronised as a whole when `unsynchronised` (a 2.4 tag: each frame is undone by
// itself). False when TagLib takes no frame from the bytes.
bool DecodeFrame(unsigned version, bool unsynchronised, std::string_view bytes, Frame& frame);

}  // namespace ID3v2Tag
