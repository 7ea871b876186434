#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <fcntl.h>
#include <set>
#include <unistd.h>

#include "extras/ProgramSettingsNames.h"
#include "extras/frmTip.h"
#include "support/HugeFile.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace {

class frmTipTest : public ::testing::Test {
protected:
    // The per-user settings of this test live in a folder of its own.
    void SetUp() override {
        // setPath affects only QSettings objects made later, so it has to come before any dialog
        // or UserSettings call. Each test has a new UserFolder and so starts with no stored value.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(UserFolder.Path()));
    }

    // QSettings cannot be copied; returning it works because the object is built directly in the
    // caller's place.
    static QSettings UserSettings() { return QSettings(ProgramOrganizationName, ProgramApplicationName); }
    static void StoreSetting(const char* value) {
        // The value is written out at the latest when this object is destroyed at the end of the
        // function, before a dialog reads it.
        QSettings settings = UserSettings();
        settings.setValue(ShowTipsAtStartupKey, value);
    }
    static QString StoredSetting() { return UserSettings().value(ShowTipsAtStartupKey).toString(); }

    void TipFile(const std::string& bytes) { WriteBytes(AppFolder.Path() + "TIPOFDAY.TXT", bytes); }

    // A click on the box itself, where its tick is.
    static void Tick(frmTip& dialog) {
        QCheckBox* box = dialog.chkLoadTipsAtStartup;
        // Half the height from the left and from the top lands on the tick mark: a height of 20
        // gives the point (10, 10). The middle of a wide box could lie beyond its caption.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
    }

    std::string TipShown(frmTip& dialog) const { return dialog.lblTipText->text().toStdString(); }

    TempFolder UserFolder;
    TempFolder AppFolder;
};

TEST_F(frmTipTest, SwitchedOffItStaysClosedUntilAskedForAndTickingSwitchesItOn) {
    TipFile("Only tip\r\n");
    StoreSetting("0");
    {
        frmTip atStart(AppFolder.Path());
        EXPECT_FALSE(atStart.Load());
    }
    frmTip fromTheMenu(AppFolder.Path());
    // Works for one Load: it overrides the stored "0", is cleared again, and leaves the stored
    // value as it was.
    fromTheMenu.OpenNoMatterWhat = true;
    ASSERT_TRUE(fromTheMenu.Load());
    EXPECT_FALSE(fromTheMenu.OpenNoMatterWhat);
    EXPECT_FALSE(fromTheMenu.chkLoadTipsAtStartup->isChecked());
    EXPECT_EQ(TipShown(fromTheMenu), "Only tip");
    EXPECT_EQ(StoredSetting(), "0");

    fromTheMenu.show();
    Tick(fromTheMenu);
    EXPECT_EQ(StoredSetting(), "1");

    frmTip nextStart(AppFolder.Path());
    EXPECT_TRUE(nextStart.Load());
    EXPECT_TRUE(nextStart.chkLoadTipsAtStartup->isChecked());

    nextStart.show();
    Tick(nextStart);
    EXPECT_EQ(StoredSetting(), "0");
}

TEST_F(frmTipTest, WithoutASettingTipsShowAndTheLoadWritesNothing) {
    TipFile("Only tip\r\n");
    frmTip dialog(AppFolder.Path());
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Tip of the Day");
    ASSERT_TRUE(dialog.Load());
    EXPECT_TRUE(dialog.chkLoadTipsAtStartup->isChecked());
    // The tick comes from the default. Filling the box in must not act like a click, or Load would
    // store a value here.
    EXPECT_FALSE(UserSettings().contains(ShowTipsAtStartupKey));
}

TEST_F(frmTipTest, AOneLineFileAlwaysShowsThatLine) {
    TipFile("Double-click a song to play it.\r\n");
    frmTip dialog(AppFolder.Path());
    ASSERT_TRUE(dialog.Load());
    dialog.show();
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(TipShown(dialog), "Double-click a song to play it.");
        QTest::mouseClick(dialog.cmdNextTip, Qt::LeftButton);
    }
    QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(frmTipTest, AnEmptyLineInTheMiddleCanShowAsAnEmptyTip) {
    TipFile("first\r\n\r\nthird\r\n");
    frmTip dialog(AppFolder.Path());
    ASSERT_TRUE(dialog.Load());
    std::set<std::string> shown;
    // With three tips drawn evenly, a given one stays out of 100 draws with a chance of (2/3)^100,
    // about 2.5e-18.
    for (int k = 0; k < 100; ++k) {
        shown.insert(TipShown(dialog));
        dialog.cmdNextTip->click();
    }
    EXPECT_EQ(shown, (std::set<std::string>{"first", "", "third"}));
}

TEST_F(frmTipTest, AMissingOrEmptyFile) {
    frmTip missing(AppFolder.Path());
    ASSERT_TRUE(missing.Load());
    EXPECT_EQ(TipShown(missing), MissingTipFileText());
    // There is no tip to move on to, so the help text has to stay.
    missing.cmdNextTip->click();
    EXPECT_EQ(TipShown(missing), MissingTipFileText());

    TipFile("");
    frmTip empty(AppFolder.Path());
    ASSERT_TRUE(empty.Load());
    // An existing file without lines is not a missing one: the label is empty and the help text
    // does not appear.
    EXPECT_EQ(TipShown(empty), "");
}

TEST_F(frmTipTest, ASingleByteTipShowsItsAccentsAndAUtf8OneStaysAsItIs) {
    TipFile("Caf\xE9 cr\xE8me\r\n");
    frmTip singleByte(AppFolder.Path());
    ASSERT_TRUE(singleByte.Load());
    EXPECT_EQ(singleByte.lblTipText->text(), QString::fromUtf8("Café crème"));

    TipFile("Caf\xC3\xA9 \xE2\x82\xAC\r\n");
    frmTip utf8(AppFolder.Path());
    ASSERT_TRUE(utf8.Load());
    EXPECT_EQ(utf8.lblTipText->text(), QString::fromUtf8("Café €"));
}

// A tip file of one 100 MB line (a hole in the file, all NULs) is not read: the dialog says
// what it says of a missing file at once, instead of freezing while it lays out the line.
TEST_F(frmTipTest, AHugeTipFileIsTakenForAMissingOne) {
    ASSERT_TRUE(MakeHugeFile(AppFolder.Path() + "TIPOFDAY.TXT", 100u << 20));
    frmTip dialog(AppFolder.Path());
    ASSERT_TRUE(dialog.Load());
    EXPECT_EQ(TipShown(dialog), MissingTipFileText());
}

// The line that times a whole start from outside: written once the tip is on the screen,
// and only when asked for, since the program prints nothing in normal use.
TEST_F(frmTipTest, SaysOnTheErrorOutputThatItIsShownOnlyWhenAskedTo) {
    TipFile("Only tip\r\n");
    for (const bool asked : {true, false}) {
        SCOPED_TRACE(asked ? "asked" : "not asked");
        if (asked)
            ::setenv(ReportShownVariable, "1", 1);
        else
            ::unsetenv(ReportShownVariable);
        const std::string output = UserFolder.Path() + (asked ? "asked" : "not-asked");
        std::fflush(stderr);
        const int savedError = ::dup(2);
        const int file = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(file, 0);
        ::dup2(file, 2);
        ::close(file);
        // The dialog is closed once it is on the screen and, when asked, has said so; the
        // rounds only keep a broken dialog from holding the test for ever.
        int rounds = 0;
        int roundsAsExpected = 0;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<frmTip*>(QApplication::activeModalWidget());
            const bool exposed =
                dialog != nullptr && dialog->windowHandle() != nullptr && dialog->windowHandle()->isExposed();
            const bool said = ReadBytes(output).find(ShownReportLine) != std::string::npos;
            if (exposed && said == asked) ++roundsAsExpected;
            if (dialog != nullptr && (roundsAsExpected > 2 || ++rounds > 1000)) dialog->accept();
        });
        closer.start(5);
        ShowTipOfTheDay(AppFolder.Path(), nullptr, false);
        closer.stop();
        std::fflush(stderr);
        ::dup2(savedError, 2);
        ::close(savedError);
        // The toolkit's own warnings may come with it: only the lines of ours are counted.
        const std::string said = "\n" + ReadBytes(output);
        const std::string line = "\n" + std::string(ShownReportLine) + "\n";
        const std::size_t first = said.find(line);
        EXPECT_EQ(first != std::string::npos, asked);
        if (first != std::string::npos) {
            EXPECT_EQ(said.find(line, first + 1), std::string::npos);
        }
    }
    ::unsetenv(ReportShownVariable);
}

}  // namespace
