#pragma once

#include "platform/UserDialogs.h"

class QWidget;

// The core's message boxes as real modal message boxes over `parent`.
class QtUserDialogs : public UserDialogs {
public:
    explicit QtUserDialogs(QWidget* parent = nullptr) : Parent(parent) {}

    MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons, const std::string& title,
                              MessageIcon icon) override;

private:
    QWidget* Parent;
};
