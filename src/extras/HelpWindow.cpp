/*
 * Shows the help page in a browser window, reusing the one already open under the same parent.
 */
#include "extras/HelpWindow.h"

#include <QFileInfo>
#include <QUrl>

#include "extras/HelpFile.h"

HelpWindow::HelpWindow(const QString& helpFile, QWidget* parent) : QTextBrowser(parent) {
    setObjectName("HelpWindow");
    setWindowFlag(Qt::Window);
    // Closing destroys the window, so a later ShowHelpFile builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Ovrane Help");
    setOpenLinks(true);
    setOpenExternalLinks(false);
    document()->setDocumentMargin(12);
    // The file's name says nothing of its kind: it is read as HTML whatever it ends in.
    setSource(QUrl::fromLocalFile(helpFile), QTextDocument::HtmlResource);
    resize(640, 560);
}

HelpWindow* ShowHelpFile(const std::string& appFolder, QWidget* parent) {
    // The two parts are joined as they stand, so appFolder must end in its separator.
    const QString helpFile = QString::fromStdString(appFolder + HelpFileName);
    if (!QFileInfo(helpFile).isFile()) return nullptr;
    // Without a parent there is nowhere to search, so each such call makes another window.
    HelpWindow* window = parent ? parent->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!window) window = new HelpWindow(helpFile, parent);
    else window->setSource(QUrl::fromLocalFile(helpFile), QTextDocument::HtmlResource);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}
