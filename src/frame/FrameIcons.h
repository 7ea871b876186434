#pragma once

#include <QIcon>

// The toolbar's pictures and the frame's own icon, drawn by the program itself so that they
// look the same on every desktop.
QIcon ToolbarIcon(int buttonIndex);
QIcon FrameIcon();
