#pragma once

#include <QTextBrowser>
#include <string>

// The program's help: "ovhelp.hlp" from the application folder, an HTML page with a contents
// list and links between its sections, in a window of its own.
class HelpWindow : public QTextBrowser {
    Q_OBJECT

public:
    explicit HelpWindow(const QString& helpFile, QWidget* parent = nullptr);
};

// The help command: opens the help file in the help window (the one already open, when there
// is one) beside `parent`. A missing help file does nothing and gives nullptr.
HelpWindow* ShowHelpFile(const std::string& appFolder, QWidget* parent);
