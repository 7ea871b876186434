#pragma once

#include <string>

// The start-up progress window as the long disk searches see it: they report what they are
// doing while it is shown and let the user interface breathe at fixed points, which is how
// a click on Cancel Search reaches them.
class ProgressWindow {
public:
    virtual ~ProgressWindow() = default;

    virtual bool IsShown() const = 0;
    // The status line ("Looking for Mp3s in ..."), repainted `repaints` times.
    virtual void SetStatusText(const std::string& text, int repaints) = 0;
    // The running song count ("Found 41 Mp3s"), repainted `repaints` times.
    virtual void SetCountText(const std::string& text, int repaints) = 0;
    // Processes pending window events `times` times in a row.
    virtual void ProcessPendingEvents(int times) = 0;
};
