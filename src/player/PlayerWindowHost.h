#pragma once

// What the play requests need from the user interface's player window and frame.
class PlayerWindowHost {
public:
    virtual ~PlayerWindowHost() = default;

    // Shows the player window (not modal); its loading plays the play list.
    virtual void ShowPlayerWindow() = 0;
    // Plays the play list in the player window that is open already.
    virtual void PlaystuffInPlayerWindow() = 0;
    // Gives the focus back to the frame after a request from the menu or the toolbar.
    virtual void FrameTakesFocus() = 0;
};
