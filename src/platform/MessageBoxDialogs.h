#pragma once

#include "platform/UserDialogs.h"

class QWidget;

// The message boxes of the desktop: a modal QMessageBox over the given window.
class MessageBoxDialogs : public UserDialogs {
public:
    explicit MessageBoxDialogs(QWidget* parent = nullptr) : Parent(parent) {}

    MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons, const std::string& title,
                              MessageIcon icon) override;

private:
    QWidget* Parent;
};
