/*
 * Asks for one existing file in a modal Qt dialog and returns its path, or an empty string when
 * the user cancels.
 */
#include "platform/QtFileDialogs.h"

#include <QFileDialog>
#include <QStringList>

#include "platform/FileDialogFilter.h"

QString QtFileDialogs::QtNameFilter(const std::string& filter) {
    const FileDialogFilter parsed = ParseFileDialogFilter(filter);
    QStringList patterns;
    for (const std::string& pattern : CaseBlindPatterns(parsed.Patterns)) patterns << QString::fromStdString(pattern);
    // A filter without patterns would end in "()"; with "*" the dialog shows every file instead.
    if (patterns.isEmpty()) patterns << "*";
    return QString::fromStdString(parsed.Description) + " (" + patterns.join(' ') + ")";
}

std::string QtFileDialogs::ShowOpenDialog(const std::string& initialFolder, const std::string& filter) {
    QFileDialog dialog(Parent, QString(), QString::fromStdString(initialFolder), QtNameFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The bracketed patterns would only puzzle the user; the description says what is shown.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // exec() blocks until the dialog closes, so the selection is read only after an accepted
    // answer.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return "";
    return dialog.selectedFiles().first().toStdString();
}
