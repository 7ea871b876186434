#pragma once

#include <string>

// The windows that are open now, as the user interface knows them.
class OpenWindows {
public:
    virtual ~OpenWindows() = default;

    // True when a loaded window is visible and its name equals `name` without regard to case.
    virtual bool IsWindowOpen(const std::string& name) const = 0;
};
