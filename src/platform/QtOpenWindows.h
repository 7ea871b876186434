#pragma once

#include "platform/OpenWindows.h"

// The open windows are the program's widgets that are shown now; a window's name is its
// object name ("frmMainWinamp", "frmMain").
class QtOpenWindows : public OpenWindows {
public:
    bool IsWindowOpen(const std::string& name) const override;
};
