/*
 * Translates the core's message box enums into Qt's, runs the modal box and translates the pressed
 * button back into the core's answer.
 */
#include "platform/QtUserDialogs.h"

#include <QMessageBox>

namespace {

QMessageBox::StandardButtons ButtonsOf(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::OKCancel: return QMessageBox::Ok | QMessageBox::Cancel;
        case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
        case MessageButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MessageButtons::OK: break;
    }
    // OK leaves the switch by its break, so this return also gives a value outside the enum an Ok
    // button.
    return QMessageBox::Ok;
}

QMessageBox::Icon IconOf(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Critical: return QMessageBox::Critical;
        case MessageIcon::Question: return QMessageBox::Question;
        case MessageIcon::Exclamation: return QMessageBox::Warning;
        case MessageIcon::Information: return QMessageBox::Information;
        case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// Takes an int because QMessageBox::exec() returns the pressed standard button as one. Ok lands in
// the default, and so would a button added to ButtonsOf without a case here.
MessageAnswer AnswerOf(int button) {
    switch (button) {
        case QMessageBox::Yes: return MessageAnswer::Yes;
        case QMessageBox::No: return MessageAnswer::No;
        case QMessageBox::Cancel: return MessageAnswer::Cancel;
        default: return MessageAnswer::OK;
    }
}

}  // namespace

MessageAnswer QtUserDialogs::ShowMessage(const std::string& text, MessageButtons buttons, const std::string& title,
                                         MessageIcon icon) {
    QMessageBox box(IconOf(icon), QString::fromStdString(title), QString::fromStdString(text), ButtonsOf(buttons),
                    Parent);
    // Closing the box with its close button or Escape counts as its last button, as on the desktop.
    return AnswerOf(box.exec());
}
