#include "platform/WindowPlacement.h"

#include <algorithm>

WindowRect FitInside(WindowRect window, int areaWidth, int areaHeight) {
    if (areaWidth < SmallestFittingAreaWidth || areaHeight < SmallestFittingAreaHeight) return window;
    window.Width = std::clamp(window.Width, 1, areaWidth);
    window.Height = std::clamp(window.Height, 1, areaHeight);
    window.X = std::clamp(window.X, 0, areaWidth - window.Width);
    window.Y = std::clamp(window.Y, 0, areaHeight - window.Height);
    return window;
}

WindowRect FitInside(WindowRect window, const WindowRect& area) {
    window.X -= area.X;
    window.Y -= area.Y;
    window = FitInside(window, area.Width, area.Height);
    window.X += area.X;
    window.Y += area.Y;
    return window;
}
