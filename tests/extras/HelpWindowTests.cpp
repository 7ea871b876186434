/*
 * Checks that the help window opens only when its file exists, is reused by later calls and
 * follows links, and that the shipped help text is complete. The window tests give ShowHelpFile a
 * temporary folder as the program's folder, empty or with a copy of the real file. The last test
 * opens no window and reads the file's HTML through a QTextDocument.
 */
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QWidget>
#include <filesystem>
#include <set>

#include "extras/HelpWindow.h"
#include "platform/PathHelpers.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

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

// Every link of the help goes to a section that is there, and the guide names every menu
// item and toolbar button.
TEST(HelpWindow, TheShippedHelpIsWhole) {
    QTextDocument document;
    document.setHtml(QString::fromStdString(ReadBytes(ShippedHelp())));
    std::set<std::string> anchors, links;
    // Anchor names and link targets sit in the character formats of the text fragments, so every
    // fragment of every block is visited. Both sets are filled before any link is checked, since a
    // link may point to a section further down.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            for (const QString& name : format.anchorNames()) anchors.insert(name.toStdString());
            if (!format.anchorHref().isEmpty()) links.insert(format.anchorHref().toStdString());
        }
    // Without a minimum, a file whose links were not recognised would give an empty set and pass
    // the loop below unchecked.
    EXPECT_GE(links.size(), 12u);
    for (const std::string& link : links) {
        // Links must stay inside the document. The assertion stops the test otherwise, as dropping
        // the first character makes sense only for a "#".
        ASSERT_EQ(link[0], '#') << link;
        EXPECT_TRUE(anchors.count(link.substr(1))) << link;
    }

    const QString text = document.toPlainText();
    const char* named[] = {
        "New Jukebox", "Open...", "Close", "Save", "Save As...", "Exit", "Cut", "Copy", "Paste", "Delete", "Find",
        "Add Folder To Root", "Add Folder To Selected Folder", "Bring In New Songs (Look where I normally keep them)",
        "Bring In New Songs (Search my whole computer)", "Play Selected Songs", "Play All Songs In Folder",
        "Next Track", "Previous Track", "Pause", "Play", "Stop", "Stop After Track", "Close WinAmp",
        "Change Backgroup Picture", "Cascade", "Tile", "Arrange Icons", "Help", "Tip", "About",
        "Play All Songs in Folder", "Play Next Track", "Play Previous Track", "Stop After Current Track",
        "Add Folder To Current", "New Juke Box", "Find Song", "Bring In New Songs (Search Normal Directories)",
        "Bring In New Songs (Search entire computer)", "Background Picture"};
    // The comparison respects letter case, which is why "Play All Songs In Folder" and "Play All
    // Songs in Folder" are listed separately. It finds parts of longer names as well, so a short
    // one such as "Play" is met by "Play Selected Songs".
    for (const char* name : named) EXPECT_TRUE(text.contains(name)) << name;
}

}  // namespace
