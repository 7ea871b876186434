// The process that the tag save tests kill or make fail: it saves an edit of one song's
// tags that grows its ID3v2 tag far past its padding, so the whole song is written anew.
//
//   ovrane_tag_save_helper SONG...
//
// The songs are saved together, as an edit of several songs saves them. The exit status is
// 0 when every song was saved, 1 when the save said one failed.

#include <dlfcn.h>

#include <string>
#include <vector>

#include "tags/SongTagEdit.h"

int main(int argc, char** argv) {
    if (argc < 2) return 64;
    SongTagChanges changes;
    changes.Title = "A Title Saved Under Attack";
    changes.Artist = "Someone Else";
    changes.Comment = std::string(50000, 'c');
    // Under the fault shim, the system calls are counted from here on.
    using Arm = void (*)();
    if (const auto arm = reinterpret_cast<Arm>(::dlsym(RTLD_DEFAULT, "OvraneFaultArm"))) arm();
    const std::vector<std::string> songs(argv + 1, argv + argc);
    for (const SongTagSave& saved : SaveSongTagChangesOfSongs(songs, changes))
        if (!saved.Saved) return 1;
    return 0;
}
