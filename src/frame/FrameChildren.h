#pragma once

#include <string>
#include <vector>

class JukeBoxWindow;

// What the frame's commands need to know of the frame's child windows. The frame itself
// answers in the program; tests answer with plain objects.
class FrameChildren {
public:
    virtual ~FrameChildren() = default;

    // The active jukebox window: the active child, or the jukebox window active last while the
    // player window (or nothing) is active; nullptr when no jukebox window is open.
    virtual JukeBoxWindow* ActiveJukeBox() = 0;
    // Whether the active child is the player window.
    virtual bool ActiveChildIsPlayerWindow() = 0;
    // Minimizes the player window, so that a jukebox window becomes the active child.
    virtual void MinimizePlayerWindow() = 0;
    // The captions of every visible window of the program.
    virtual std::vector<std::string> VisibleWindowCaptions() = 0;
    // Back to the default mouse pointer.
    virtual void ResetMousePointer() {}
};

// The jukebox file dialogs: the chosen file's full path, "" when the user cancelled. The
// dialog opens in `initialFolder` with no name filled in; `filter` is "description|pattern".
class JukeBoxFileDialog {
public:
    virtual ~JukeBoxFileDialog() = default;
    virtual std::string ShowOpenDialog(const std::string& initialFolder, const std::string& filter) = 0;
    virtual std::string ShowSaveDialog(const std::string& initialFolder, const std::string& filter) = 0;
};
