#pragma once

#include <QString>

#include "platform/FileDialogs.h"

class QWidget;

// The core's file dialogs as the real file dialog over `parent`.
class QtFileDialogs : public FileDialogs {
public:
    explicit QtFileDialogs(QWidget* parent = nullptr) : Parent(parent) {}

    std::string ShowOpenDialog(const std::string& initialFolder, const std::string& filter) override;
    std::string ShowSaveDialog(const std::string& initialFolder, const std::string& suggestedName,
                               const std::string& filter) override;
    std::string ShowSaveDialog(const std::string& initialFolder, const std::string& suggestedName,
                               const std::vector<std::string>& filters, int& chosen) override;

    // The filter as the file dialog takes it: the description, then the patterns made blind
    // to letter case, which the dialog keeps out of sight.
    static QString QtNameFilter(const std::string& filter);

private:
    QWidget* Parent;
};
