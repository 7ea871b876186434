#pragma once

#include <string>

// One column of the list pane.
struct ListColumn {
    std::string HeaderText;
    int Width = 0;
    // How the column aligns its text: 0 left, 1 right, 2 centred.
    int FormatValue = 0;
    int HeaderIcon = -1;  // -1 = no icon
    bool Hidden = false;
};
