#pragma once

#include <string>
#include <vector>

// JukeBoxIsClosed of the window registry: one flag per jukebox window index, from 1, true
// once the window of that index was closed. Slots are never reused.
class JukeBoxClosedFlags {
public:
    // Makes room for a window of index `index` (not closed) and returns the index.
    long AddWindow(long index);
    long UBound() const { return static_cast<long>(Flags.size()); }
    // False for an index the registry does not have.
    bool IsClosed(long index) const;
    // Marks the window whose tag is the decimal text of its index; a tag that is no index of
    // the registry marks nothing.
    void MarkClosedByTag(const std::string& tag);

private:
    std::vector<bool> Flags;
};
