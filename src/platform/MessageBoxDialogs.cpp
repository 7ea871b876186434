/*
 * Turns the program's own button and icon choices into a QMessageBox, shows it, and turns the
 * pressed button back into a MessageAnswer. The Qt values stay inside these functions.
 */
#include "platform/MessageBoxDialogs.h"

#include <QMessageBox>

namespace {

QMessageBox::StandardButtons ButtonsOf(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::OKCancel: return QMessageBox::Ok | QMessageBox::Cancel;
        case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
        case MessageButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        // Any other value still gets an OK button, so the box can always be answered.
        default: return QMessageBox::Ok;
    }
}

QMessageBox::Icon IconOf(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Critical: return QMessageBox::Critical;
        case MessageIcon::Question: return QMessageBox::Question;
        case MessageIcon::Exclamation: return QMessageBox::Warning;
        case MessageIcon::Information: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

}  // namespace

MessageAnswer MessageBoxDialogs::ShowMessage(const std::string& text, MessageButtons buttons, const std::string& title,
                                             MessageIcon icon) {
    QMessageBox box(IconOf(icon), QString::fromStdString(title), QString::fromStdString(text), ButtonsOf(buttons), Parent);
    // exec returns only once the box is closed, while window events go on being handled. With OK
    // as the lone button, Qt takes Escape as that button, so the answer is then OK.
    switch (box.exec()) {
        case QMessageBox::Yes: return MessageAnswer::Yes;
        case QMessageBox::No: return MessageAnswer::No;
        case QMessageBox::Ok: return MessageAnswer::OK;
        default: return MessageAnswer::Cancel;  // Cancel, and the box closed by Escape
    }
}
