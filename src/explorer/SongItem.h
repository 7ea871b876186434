#pragma once

#include <string>

// One row of a folder's song list. The record number in the "Key" column is the only link
// to the song library; the text and the two image indexes (both the song's rank) are what
// the list pane shows. Everything else about the song is read from the library by number.
struct SongItem {
    std::string Text;
    int Image = 2;
    int SelectedImage = 2;
    std::string Key;  // SubItems(1): the library record number as decimal text
    bool Selected = false;
    // Shown greyed: the song's disk is not there. Set with the display text; not saved.
    bool Unavailable = false;

    // The list columns after the first: 1 is the "Key" column, the only one there is.
    const std::string& SubItems(int index) const { return index == 1 ? Key : NoSubItem(); }

private:
    static const std::string& NoSubItem() {
        static const std::string empty;
        return empty;
    }
};
