#pragma once

#include <QIcon>

// The toolbar's pictures and the frame's own icon. A button whose meaning the desktop's icon
// theme has a name for shows the theme's icon; the rest, and every button on a desktop
// whose theme lacks the name, show the program's own drawing, whose lines and shapes take
// the palette's text colour, so they read on a dark desktop as on a light one. Separators
// (8 and 13) and indexes outside 1..17 have no icon.
QIcon ToolbarIcon(int buttonIndex);
// The program's own drawing alone, whatever the theme has.
QIcon DrawnToolbarIcon(int buttonIndex);
QIcon FrameIcon();
