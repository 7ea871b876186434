#include "extras/HelpWindow.h"

#include <QDesktopServices>

#include "extras/HelpFile.h"
#include "platform/QtWindowPlacement.h"
#include "platform/ShownFile.h"

namespace {

// The schemes the desktop's own opener gets: a web page, a mail to write. A file link would
// have it show any file of the machine.
bool IsForTheDesktop(const QUrl& link) {
    const QString scheme = link.scheme().toLower();
    return scheme == "http" || scheme == "https" || scheme == "mailto";
}

}  // namespace

HelpWindow::HelpWindow(const QString& helpFile, QWidget* parent)
    : QTextBrowser(parent), HelpFile(QUrl::fromLocalFile(helpFile)) {
    setObjectName("HelpWindow");
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Ovrane Help");
    // Every link comes to FollowLink, which decides where it may go.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpWindow::FollowLink);
    document()->setDocumentMargin(12);
    ShowHelpFile();
    resize(640, 560);
}

void HelpWindow::ShowHelpFile() {
    // The file's name says nothing of its kind: it is read as HTML whatever it ends in.
    QTextBrowser::doSetSource(HelpFile, QTextDocument::HtmlResource);
}

QUrl HelpWindow::SectionOf(const QUrl& link) const {
    const QUrl place = HelpFile.resolved(link);
    return place.adjusted(QUrl::RemoveFragment) == HelpFile ? place : QUrl();
}

void HelpWindow::FollowLink(const QUrl& link) {
    if (const QUrl section = SectionOf(link); !section.isEmpty())
        QTextBrowser::doSetSource(section, QTextDocument::HtmlResource);
    else if (IsForTheDesktop(link))
        QDesktopServices::openUrl(link);
}

void HelpWindow::doSetSource(const QUrl& name, QTextDocument::ResourceType) {
    if (const QUrl section = SectionOf(name); !section.isEmpty())
        QTextBrowser::doSetSource(section, QTextDocument::HtmlResource);
}

QVariant HelpWindow::loadResource(int type, const QUrl& name) {
    std::string bytes;
    if (type == QTextDocument::HtmlResource && name.adjusted(QUrl::RemoveFragment) == HelpFile &&
        ReadFileToShow(HelpFile.toLocalFile().toStdString(), MaxHelpFileBytes, bytes))
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // Something, though empty: given nothing, the document would open the file itself.
    return QByteArray();
}

HelpWindow* ShowHelpFile(const std::string& appFolder, QWidget* parent) {
    const std::string path = appFolder + HelpFileName;
    if (!IsFileToShow(path, MaxHelpFileBytes)) return nullptr;
    const QString helpFile = QString::fromStdString(path);
    HelpWindow* window = parent ? parent->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (window && window->source().adjusted(QUrl::RemoveFragment) != QUrl::fromLocalFile(helpFile)) {
        delete window;  // it shows another program folder's help
        window = nullptr;
    }
    if (!window) {
        window = new HelpWindow(helpFile, parent);
        PlaceOnTheScreen(*window, parent);
    } else
        window->ShowHelpFile();
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}
