#include <gtest/gtest.h>

#include "platform/WindowPlacement.h"

namespace {

TEST(WindowPlacement, AWindowIsMovedAndOnlyWhenItMustShrunkToLieInsideItsArea) {
    const struct {
        WindowRect Window;
        int AreaWidth, AreaHeight;
        WindowRect Fitted;
    } cases[] = {
        {{10, 20, 300, 200}, 1000, 600, {10, 20, 300, 200}},      // inside already
        {{800, 500, 300, 200}, 1000, 600, {700, 400, 300, 200}},  // past the right and bottom edges
        {{-40, -5, 300, 200}, 1000, 600, {0, 0, 300, 200}},       // past the top left
        {{30, 30, 1400, 900}, 1000, 600, {0, 0, 1000, 600}},      // larger than the area
        {{900, 10, 300, 200}, 150, 600, {900, 10, 300, 200}},     // an area too small to fit in
        {{900, 10, 300, 200}, 0, 0, {900, 10, 300, 200}},         // an area not laid out yet
    };
    for (const auto& c : cases) {
        const WindowRect fitted = FitInside(c.Window, c.AreaWidth, c.AreaHeight);
        EXPECT_EQ(fitted, c.Fitted) << c.Window.X << "," << c.Window.Y << " in " << c.AreaWidth << "x" << c.AreaHeight;
    }
    // A screen's free space need not start at 0,0.
    EXPECT_EQ(FitInside({1200, 900, 640, 560}, {0, 30, 1280, 970}), (WindowRect{640, 440, 640, 560}));
    EXPECT_EQ(FitInside({-100, 0, 640, 560}, {1280, 0, 1280, 1000}), (WindowRect{1280, 0, 640, 560}));
}

}  // namespace
