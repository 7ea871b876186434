/*
 * Runs Qt's file dialog modally for opening or saving a jukebox; both public calls go through
 * Show, which returns the first selected path, or an empty string when the user cancels.
 */
#include "frame/QtJukeBoxFileDialog.h"

#include <QFileDialog>

#include "platform/QtFileDialogs.h"

std::string QtJukeBoxFileDialog::ShowOpenDialog(const std::string& initialFolder, const std::string& filter) {
    return Show(false, initialFolder, filter);
}

std::string QtJukeBoxFileDialog::ShowSaveDialog(const std::string& initialFolder, const std::string& filter) {
    return Show(true, initialFolder, filter);
}

std::string QtJukeBoxFileDialog::Show(bool save, const std::string& initialFolder, const std::string& filter) {
    QFileDialog dialog(Parent, QString(), QString::fromStdString(initialFolder), QtFileDialogs::QtNameFilter(filter));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A save may name a file that does not exist yet; an open accepts only one that does.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return "";
    return dialog.selectedFiles().first().toStdString();
}
