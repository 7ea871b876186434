#pragma once

// A window's place and size in the coordinates of what holds it (the frame's window area,
// or the screen).
struct WindowRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const WindowRect&) const = default;
};

// The window moved and, only when it is larger than the area, shrunk so that it lies wholly
// inside an area of that size whose top left is 0,0: a new window must not open with a part
// the user cannot reach, nor make the area scroll. An area smaller than the smallest one
// worth fitting into (not laid out yet, or too small to work in: it scrolls) leaves the
// window as it was.
WindowRect FitInside(WindowRect window, int areaWidth, int areaHeight);
inline constexpr int SmallestFittingAreaWidth = 200;
inline constexpr int SmallestFittingAreaHeight = 120;

// The same inside an area that starts at `area`'s own top left (a screen's free space).
WindowRect FitInside(WindowRect window, const WindowRect& area);
