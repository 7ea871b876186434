#include "extras/BackgroundPicture.h"

#include <filesystem>

#include "library/DataFolders.h"
#include "platform/PathHelpers.h"
#include "platform/ShownFile.h"

namespace {

bool FileExists(const std::string& path) {
    std::error_code error;
    // With the error code, a look-up that fails gives false instead of throwing.
    return !path.empty() && std::filesystem::exists(path, error);
}

}  // namespace

std::string PictureBrowseFolder(const std::string& pictureLocation, const std::string& appFolder) {
    if (!FileExists(pictureLocation)) return GroupingFolderOf(appFolder);
    std::string path = pictureLocation;
    return GetFolderOfPath(path);
}

std::string PictureToShow(bool showPicture, const std::string& pictureLocation) {
    return showPicture && IsFileToShow(pictureLocation, MaxPictureFileBytes) ? pictureLocation : std::string();
}
