#include "platform/QtFileDialogs.h"

#include <algorithm>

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

std::string QtFileDialogs::ShowSaveDialog(const std::string& initialFolder, const std::string& suggestedName,
                                          const std::string& filter) {
    int chosen = 0;
    return ShowSaveDialog(initialFolder, suggestedName, std::vector<std::string>{filter}, chosen);
}

std::string QtFileDialogs::ShowSaveDialog(const std::string& initialFolder, const std::string& suggestedName,
                                          const std::vector<std::string>& filters, int& chosen) {
    chosen = 0;
    QStringList nameFilters;
    for (const std::string& filter : filters) nameFilters << QtNameFilter(filter);
    QFileDialog dialog(Parent, QString(), QString::fromStdString(initialFolder));
    dialog.setNameFilters(nameFilters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    const FileDialogFilter parsed = ParseFileDialogFilter(filters.front());
    // The suffix goes on before the dialog asks about replacing, so it asks about the file
    // that will be written.
    if (!parsed.Patterns.empty() && parsed.Patterns.front().rfind("*.", 0) == 0)
        dialog.setDefaultSuffix(QString::fromStdString(parsed.Patterns.front().substr(2)));
    dialog.selectFile(QString::fromStdString(suggestedName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return "";
    chosen = std::max(0, static_cast<int>(nameFilters.indexOf(dialog.selectedNameFilter())));
    return dialog.selectedFiles().first().toStdString();
}
