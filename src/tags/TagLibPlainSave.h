#pragma once

#include <string>

// TagLib's own save of a song's album, into the file in place and without a flush: what a
// tagger that trusts the disk does. The program never saves this way (SongTagEdit.h); the
// benchmark measures the edit of tags against it.
bool SaveAlbumInPlaceWithTagLib(const std::string& path, const std::string& album);
