#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/UserDialogs.h"

// Message boxes for tests: each question takes the next scripted answer (OK when the script
// has run out) and everything asked is recorded for the test to check.
class ScriptedDialogs : public UserDialogs {
public:
    struct Shown {
        std::string Text;
        MessageButtons Buttons;
        std::string Title;
        MessageIcon Icon;
    };

    MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons, const std::string& title,
                              MessageIcon icon) override {
        Messages.push_back({text, buttons, title, icon});
        if (Answers.empty()) return MessageAnswer::OK;
        const MessageAnswer answer = Answers.front();
        Answers.pop_front();
        return answer;
    }

    std::deque<MessageAnswer> Answers;
    std::vector<Shown> Messages;
};
