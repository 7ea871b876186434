#pragma once

#include <string>

// The one-line window shown while a search runs outside the start-up (the player search
// before a play request, bringing in new songs from the menus). The search shows it with its
// own text and closes it when done; there is nothing to cancel in it.
class SearchingWindow {
public:
    virtual ~SearchingWindow() = default;

    // Sets the window's label and shows it without waiting.
    virtual void ShowWithLabel(const std::string& text) = 0;
    virtual void Close() = 0;
};
