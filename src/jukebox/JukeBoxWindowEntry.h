#pragma once

#include <string>

class JukeBoxTree;

// The entry of one open jukebox window, as the grouping sees it: its caption, its unsaved-changes flag and
// its tree (which also holds the selected folder). The window registry hands these over,
// the most recently opened window first.
struct JukeBoxWindowEntry {
    std::string Caption;
    bool& IsFormDirty;
    JukeBoxTree& Tree;
};
