#pragma once

#include "FuzzSupport.h"
#include "explorer/JukeBoxFile.h"

// The property of both jukebox file targets: a file that parses is written again as bytes
// that parse to the same tree, and writing that tree once more gives the very same bytes
// (the order of a file may differ from the order of the tree it describes, the order of
// a written file never does).
inline void CheckJukeBoxRoundTrip(std::string_view bytes) {
    std::vector<std::unique_ptr<Folder>> roots;
    if (!JukeBoxFile::Parse(bytes, roots)) return;
    const std::string written = JukeBoxFile::Bytes(roots);
    std::vector<std::unique_ptr<Folder>> again;
    if (!JukeBoxFile::Parse(written, again)) Fuzz::PropertyBroken("a written jukebox file does not parse");
    if (JukeBoxFile::Bytes(again) != written) Fuzz::PropertyBroken("a jukebox tree changed by write and read");
}
