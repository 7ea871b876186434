#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "jukebox/JukeBoxClosedFlags.h"
#include "jukebox/JukeBoxWindow.h"
#include "jukebox/JukeBoxWindowEntry.h"

class clsMain;

// JukeBoxWindows and JukeBoxIsClosed: every jukebox window made since the registry was last
// reset, from index 1, with a flag that turns true once the window was closed. Slots are
// never reused; a new window always takes the next index and the tag of that index.
//
// The registry also builds the two kinds of jukebox that come from no file: the sample
// jukebox and the duplicate of the latest window.
class JukeBoxWindowRegistry {
public:
    // Makes a new, empty jukebox window (loaded, not yet shown) for the given index.
    using WindowFactory = std::function<std::unique_ptr<JukeBoxWindow>(long index)>;

    JukeBoxWindowRegistry(clsMain& library, WindowFactory makeWindow);

    long UBound() const { return static_cast<long>(Windows.size()); }
    // nullptr for an index outside 1..UBound.
    JukeBoxWindow* Window(long index) const;
    bool IsClosed(long index) const;
    // Marks the window whose tag is `tag`; a tag that is no index of the registry marks nothing.
    void MarkClosedByTag(const std::string& tag) { Closed.MarkClosedByTag(tag); }
    // The flags, as a closing jukebox window marks itself in them.
    JukeBoxClosedFlags& ClosedFlags() { return Closed; }

    // Grows the registry by one window: index UBound + 1, its tag, its closed flag false.
    JukeBoxWindow& AddWindow();
    // Forgets every window (the windows themselves stay as they are).
    void Reset();

    // The windows that are still open, the most recently made first, as the grouping takes them.
    std::vector<JukeBoxWindowEntry> OpenJukeBoxes() const;
    // The most recently made window that is on screen; nullptr when none is.
    JukeBoxWindow* LatestVisibleWindow() const;

    // The sample jukebox in a fresh registry: window 1, visible with its building caption
    // while the library is filed into it, then captioned as the sample and shown.
    JukeBoxWindow& BuildInitialJukeBox();

    // The New Jukebox command: a duplicate of the latest visible jukebox window, captioned
    // "JukeBox" + its index, "All Songs" selected, not marked changed; the sample jukebox
    // when no jukebox window is visible.
    JukeBoxWindow& CreateNewJukeBox();

private:
    clsMain& Library;
    WindowFactory MakeWindow;
    std::vector<std::unique_ptr<JukeBoxWindow>> Windows;
    JukeBoxClosedFlags Closed;
};
