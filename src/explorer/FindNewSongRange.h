#pragma once

class JukeBoxTree;
class clsMain;

// The library records a jukebox does not know yet: from one past the highest record number
// in its root folder "All Songs" to the library's last record. (0, 0) when there are none,
// or when the jukebox has no root folder "All Songs".
struct NewSongRange {
    long First = 0;
    long Last = 0;
};

NewSongRange FindNewSongRange(const JukeBoxTree& tree, const clsMain& library);
