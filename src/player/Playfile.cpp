#include "player/Playfile.h"

#include "wire/PlayerMessages.h"
#include "player/WinAMP_Control.h"

void AddFileToWinamp(WinAMP_Control& control, const std::string& path) {
    if (control.WinampWindow() == 0) return;
    std::string bytes = path;
    bytes.push_back('\0');
    control.Transport().SendCopyData(control.WinampWindow(), PlayerWire::PlayerCopyDataAddFile, bytes);
    control.FileAddedToWinampPlaylist(path);
}
