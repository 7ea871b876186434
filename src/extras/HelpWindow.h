#pragma once

#include <QTextBrowser>
#include <QUrl>
#include <string>

// The program's help: "ovhelp.hlp" from the application folder, an HTML page with a contents
// list and links between its sections, in a window of its own.
//
// The window shows its own file and nothing else: a link to one of its sections goes there,
// a web or mail link goes to the desktop's own opener, and every other link (another file, a
// FIFO, a device) goes nowhere. It loads no image, style sheet or other file the text names,
// so a help text cannot make it wait on a FIFO or show another file of the machine.
class HelpWindow : public QTextBrowser {
    Q_OBJECT

public:
    explicit HelpWindow(const QString& helpFile, QWidget* parent = nullptr);

    // Shows the help file from its top.
    void ShowHelpFile();
    QVariant loadResource(int type, const QUrl& name) override;

protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

private:
    void FollowLink(const QUrl& link);
    // The link as a place in the help file, or an empty URL when it leads out of it.
    QUrl SectionOf(const QUrl& link) const;

    QUrl HelpFile;
};

// The help command: opens the help file in the help window (the one already open, when there
// is one) beside `parent`. A help file that is missing, no regular file or larger than
// MaxHelpFileBytes does nothing and gives nullptr.
HelpWindow* ShowHelpFile(const std::string& appFolder, QWidget* parent);
