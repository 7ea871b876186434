#include "tags/TagLibPlainSave.h"

#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>

bool SaveAlbumInPlaceWithTagLib(const std::string& path, const std::string& album) {
    TagLib::MPEG::File file(path.c_str(), false);
    if (!file.isValid()) return false;
    file.ID3v2Tag(true)->setAlbum(TagLib::String(album, TagLib::String::UTF8));
    if (file.ID3v1Tag()) file.ID3v1Tag()->setAlbum(TagLib::String(album, TagLib::String::UTF8));
    return file.save(TagLib::MPEG::File::ID3v2 | TagLib::MPEG::File::ID3v1, TagLib::File::StripNone, TagLib::ID3v2::v3,
                     TagLib::File::DoNotDuplicate);
}
