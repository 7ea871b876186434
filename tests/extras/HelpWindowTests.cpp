#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QWidget>
#include <filesystem>
#include <set>

#include "extras/HelpWindow.h"
#include "platform/PathHelpers.h"
#include "platform/QtWindowPlacement.h"
#include "platform/ShownFile.h"
#include "support/HugeFile.h"
#include "support/NonRegularFiles.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

// Stands in for the desktop's own opener of the schemes it is set for, and keeps what it
// was asked to open.
class DesktopOpener : public QObject {
    Q_OBJECT

public:
    explicit DesktopOpener(std::initializer_list<const char*> schemes) : Schemes(schemes) {
        for (const char* scheme : Schemes) QDesktopServices::setUrlHandler(scheme, this, "Open");
    }
    ~DesktopOpener() override {
        for (const char* scheme : Schemes) QDesktopServices::unsetUrlHandler(scheme);
    }

    std::vector<std::string> Opened;

public slots:
    void Open(const QUrl& url) { Opened.push_back(url.toString().toStdString()); }

private:
    std::vector<const char*> Schemes;
};

namespace {

// The help file the build put beside the programs.
std::string ShippedHelp() { return FolderOfRunningProgram() + "ovhelp.hlp"; }

TEST(HelpWindow, AMissingHelpFileDoesNothing) {
    TempFolder app;
    QWidget frame;
    EXPECT_EQ(ShowHelpFile(app.Path(), &frame), nullptr);
    // Besides returning null, the call must leave no half-made window behind as a child of the
    // frame.
    EXPECT_TRUE(frame.findChildren<HelpWindow*>().isEmpty());
}

TEST(HelpWindow, ShowsTheHelpFileAndIsReused) {
    TempFolder app;
    std::filesystem::copy_file(ShippedHelp(), app.Path() + "ovhelp.hlp");
    QWidget frame;
    HelpWindow* window = ShowHelpFile(app.Path(), &frame);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // The frame is its parent, yet it must be a top-level window of its own and not a widget
    // inside the frame.
    EXPECT_TRUE(window->isWindow());
    EXPECT_TRUE(window->toPlainText().contains("Contents"));
    // A second request returns the same window, so repeated calls do not pile up windows.
    EXPECT_EQ(ShowHelpFile(app.Path(), &frame), window);

    // Following a link of the contents goes to its section.
    window->setSource(QUrl("#player"));
    EXPECT_EQ(window->source().fragment().toStdString(), "player");
    EXPECT_TRUE(window->toPlainText().contains("ovplayer"));
}

// Wherever the frame stands, even partly off the screen, the help opens wholly on the
// screen's free part, with room for a window manager's title bar above it.
TEST(HelpWindow, OpensWhollyOnTheScreenWhereverItsFrameStands) {
    TempFolder app;
    std::filesystem::copy_file(ShippedHelp(), app.Path() + "ovhelp.hlp");
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect room = free.adjusted(WindowManagerBorderRoom, WindowManagerTitleRoom, -WindowManagerBorderRoom,
                                     -WindowManagerBorderRoom);
    const QRect frames[] = {free, {free.right() - 200, free.bottom() - 150, 600, 500}, {-300, -200, 400, 300}};
    for (const QRect& placed : frames) {
        QWidget frame;
        frame.setGeometry(placed);
        HelpWindow* window = ShowHelpFile(app.Path(), &frame);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(room.contains(window->geometry())) << placed.x() << "," << placed.y();
        EXPECT_GE(window->width(), 200);
    }
}

// A help text that names other files: a FIFO beside it (as an image and as a link), a file
// of the machine by name and as a file: link, a web page, and a section of its own.
TEST(HelpWindow, ShowsOnlyItsOwnFileAndLoadsNothingItNames) {
    TempFolder app;
    const NonRegularFiles others(app.Path());
    WriteBytes(app.Path() + "ovhelp.hlp",
               "<html><body><h1>Help</h1>"
               "<p><img src=\"fifo.lmz\"><img src=\"file:///etc/passwd\"><img src=\"/dev/zero\"></p>"
               "<p><a href=\"fifo.lmz\">a FIFO</a> <a href=\"/etc/passwd\">by name</a> "
               "<a href=\"file:///etc/passwd\">as a link</a> <a href=\"https://example.org/\">the web</a> "
               "<a href=\"#end\">the end</a></p>"
               "<p style=\"margin-top: 3000px\"><a name=\"end\"></a>The end.</p></body></html>");
    DesktopOpener opener({"file", "https"});
    QWidget frame;
    HelpWindow* window = ShowHelpFile(app.Path(), &frame);
    ASSERT_NE(window, nullptr);
    const QUrl help = QUrl::fromLocalFile(QString::fromStdString(app.Path() + "ovhelp.hlp"));

    // Every link in turn, as the keyboard follows it: Tab to it from the top, Enter to follow.
    std::vector<std::string> followed;
    for (int link = 0; link < 5; ++link) {
        window->moveCursor(QTextCursor::Start);
        for (int tab = 0; tab <= link; ++tab) QTest::keyClick(window, Qt::Key_Tab);
        followed.push_back(window->textCursor().selectedText().toStdString());
        QTest::keyClick(window, Qt::Key_Return);
        EXPECT_EQ(window->source().adjusted(QUrl::RemoveFragment), help) << followed.back();
        EXPECT_TRUE(window->toPlainText().startsWith("Help")) << followed.back();
        EXPECT_FALSE(window->toPlainText().contains("root:")) << followed.back();
    }
    EXPECT_EQ(followed, (std::vector<std::string>{"a FIFO", "by name", "as a link", "the web", "the end"}));
    EXPECT_EQ(window->source().fragment().toStdString(), "end");
    EXPECT_EQ(opener.Opened, std::vector<std::string>{"https://example.org/"});

    // Nor does a source set from outside lead anywhere else.
    window->setSource(QUrl("file:///etc/passwd"));
    EXPECT_EQ(window->source().adjusted(QUrl::RemoveFragment), help);
    EXPECT_FALSE(window->toPlainText().contains("root:"));
    EXPECT_FALSE(others.SomeoneWaitedOnTheFifo());
}

TEST(HelpWindow, AHelpFileThatIsNoneToShowDoesNothing) {
    TempFolder fifoApp, hugeApp;
    const NonRegularFiles others(fifoApp.Path());
    std::filesystem::rename(fifoApp.Path() + "fifo.lmz", fifoApp.Path() + "ovhelp.hlp");
    ASSERT_TRUE(MakeHugeFile(hugeApp.Path() + "ovhelp.hlp", MaxHelpFileBytes + 1));
    QWidget frame;
    EXPECT_EQ(ShowHelpFile(fifoApp.Path(), &frame), nullptr);
    EXPECT_EQ(ShowHelpFile(hugeApp.Path(), &frame), nullptr);
    EXPECT_TRUE(frame.findChildren<HelpWindow*>().isEmpty());
}

// Every link of the help goes to a section that is there, and the guide names every menu
// item and toolbar button.
TEST(HelpWindow, TheShippedHelpIsWhole) {
    QTextDocument document;
    document.setHtml(QString::fromStdString(ReadBytes(ShippedHelp())));
    std::set<std::string> anchors, links;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            for (const QString& name : format.anchorNames()) anchors.insert(name.toStdString());
            if (!format.anchorHref().isEmpty()) links.insert(format.anchorHref().toStdString());
        }
    EXPECT_GE(links.size(), 12u);
    for (const std::string& link : links) {
        ASSERT_EQ(link[0], '#') << link;
        EXPECT_TRUE(anchors.count(link.substr(1))) << link;
    }

    const QString text = document.toPlainText();
    const char* named[] = {"New Jukebox",
                           "Open...",
                           "Close",
                           "Save",
                           "Save As...",
                           "Exit",
                           "Cut",
                           "Copy",
                           "Paste",
                           "Delete",
                           "Find",
                           "Add Folder To Root",
                           "Add Folder To Selected Folder",
                           "Bring In New Songs (Look where I normally keep them)",
                           "Bring In New Songs (Search my whole computer)",
                           "Play Selected Songs",
                           "Play All Songs In Folder",
                           "Next Track",
                           "Previous Track",
                           "Pause",
                           "Play",
                           "Stop",
                           "Stop After Track",
                           "Close WinAmp",
                           "Change Backgroup Picture",
                           "Cascade",
                           "Tile",
                           "Arrange Icons",
                           "Help",
                           "Tip",
                           "About",
                           "Play All Songs in Folder",
                           "Play Next Track",
                           "Play Previous Track",
                           "Stop After Current Track",
                           "Add Folder To Current",
                           "New Juke Box",
                           "Find Song",
                           "Bring In New Songs (Search Normal Directories)",
                           "Bring In New Songs (Search entire computer)",
                           "Background Picture"};
    for (const char* name : named) EXPECT_TRUE(text.contains(name)) << name;
}

}  // namespace

#include "HelpWindowTests.moc"
