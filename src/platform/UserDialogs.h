#pragma once

#include <string>

// How the core talks to the person at the screen. The windows implement it with real
// message boxes; tests script the answers and record what was asked.

enum class MessageButtons { OK, OKCancel, YesNo, YesNoCancel };
enum class MessageIcon { None, Critical, Question, Exclamation, Information };
enum class MessageAnswer { OK, Cancel, Yes, No };

// The title a message box shows when its caller names none.
inline constexpr const char* ApplicationTitle = "Ovrane";

class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    // Shows a modal message box and returns the button pressed.
    virtual MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons = MessageButtons::OK,
                                      const std::string& title = ApplicationTitle,
                                      MessageIcon icon = MessageIcon::None) = 0;
};
