#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

#include "RecordingTransport.h"
#include "player/Playfile.h"
#include "player/WinAMP_Control.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace {

using namespace PlayerWire;

using Sent = RecordingTransport::Sent;
// Pointers to the static builders, so the tables below can name them without the class.
constexpr auto User = RecordingTransport::User;
constexpr auto Command = RecordingTransport::Command;

class WinAMP_ControlTest : public ::testing::Test {
protected:
    // A control that has found the player's window (handle 7).
    WinAMP_Control& FoundControl() {
        // The find adds to FoundClasses but not to Messages or Windows, so message checks that
        // follow start from empty lists.
        EXPECT_TRUE(Control.FindWinampWindow());
        return Control;
    }

    // Control is built from the three members above it, so it has to stay last. ExePath starts
    // empty, and tests assign it after Control exists and expect the new path to count.
    RecordingTransport Transport;
    ScriptedDialogs Dialogs;
    std::string ExePath;
    WinAMP_Control Control{Transport, Dialogs, ExePath};
};

TEST_F(WinAMP_ControlTest, FindLooksUpTheWindowClassAndKeepsTheHandle) {
    EXPECT_TRUE(Control.FindWinampWindow());
    EXPECT_EQ(Transport.FoundClasses, std::vector<std::string>{"Winamp v1.x"});
    EXPECT_EQ(Control.WinampWindow(), 7);

    // A later failed find keeps the stale handle, and messages still go to it.
    Transport.WindowToFind = 0;
    EXPECT_FALSE(Control.FindWinampWindow());
    EXPECT_EQ(Control.WinampWindow(), 7);
    Control.SendWinampCommand(PlayerWire::PlayerCommandNext);
    // Finds leave no entry in Windows, so the single 7 is the command sent after the failed find.
    EXPECT_EQ(Transport.Windows, std::vector<PlayerWindowHandle>{7});
    EXPECT_TRUE(Dialogs.Messages.empty());
}

TEST_F(WinAMP_ControlTest, EachOperationSendsItsMessage) {
    struct Case {
        const char* Name;
        std::function<void(WinAMP_Control&)> Operation;
        std::vector<Sent> Expected;
    };
    const Case cases[] = {
        {"command",
         [](WinAMP_Control& c) { c.SendWinampCommand(PlayerCommandStopAfterCurrent); },
         {Command(PlayerCommandStopAfterCurrent)}},
        {"clear", [](WinAMP_Control& c) { c.ClearWinampPlaylist(); }, {User(0, PlayerRequestClearPlaylist)}},
        {"status", [](WinAMP_Control& c) { c.GetWinampStatus(); }, {User(0, PlayerRequestStatus)}},
        {"position", [](WinAMP_Control& c) { c.GetWinampPosition(); }, {User(0, PlayerRequestPositionOrLength)}},
        {"length", [](WinAMP_Control& c) { c.GetWinampTrackLength(); }, {User(1, PlayerRequestPositionOrLength)}},
        {"version", [](WinAMP_Control& c) { c.GetWinampVersion(); }, {User(0, PlayerRequestVersion)}},
        {"volume 0", [](WinAMP_Control& c) { c.SetWinampVolume(0); }, {User(0, PlayerRequestSetVolume)}},
        {"volume 255", [](WinAMP_Control& c) { c.SetWinampVolume(255); }, {User(255, PlayerRequestSetVolume)}},
        {"volume 256", [](WinAMP_Control& c) { c.SetWinampVolume(256); }, {}},
        {"volume -1", [](WinAMP_Control& c) { c.SetWinampVolume(-1); }, {}},
        {"panning -1", [](WinAMP_Control& c) { c.SetWinampPanning(-1); }, {User(254, PlayerRequestSetPanning)}},
        {"panning -127", [](WinAMP_Control& c) { c.SetWinampPanning(-127); }, {User(128, PlayerRequestSetPanning)}},
        {"panning 127", [](WinAMP_Control& c) { c.SetWinampPanning(127); }, {User(127, PlayerRequestSetPanning)}},
        {"panning 0", [](WinAMP_Control& c) { c.SetWinampPanning(0); }, {User(0, PlayerRequestSetPanning)}},
        {"panning -128", [](WinAMP_Control& c) { c.SetWinampPanning(-128); }, {}},
        {"panning 128", [](WinAMP_Control& c) { c.SetWinampPanning(128); }, {}},
        // Seeking asks for the length (scripted: 200 s) before it moves.
        {"seek 0",
         [](WinAMP_Control& c) { c.SeekWinamp(0); },
         {User(1, PlayerRequestPositionOrLength), User(0, PlayerRequestSeek)}},
        {"seek to the end",
         [](WinAMP_Control& c) { c.SeekWinamp(200); },
         {User(1, PlayerRequestPositionOrLength), User(200000, PlayerRequestSeek)}},
        {"seek past the end", [](WinAMP_Control& c) { c.SeekWinamp(201); }, {User(1, PlayerRequestPositionOrLength)}},
        {"seek before the start", [](WinAMP_Control& c) { c.SeekWinamp(-1); }, {}},
        {"add file",
         [](WinAMP_Control& c) { AddFileToWinamp(c, "/music/a b.mp3"); },
         {RecordingTransport::CopyData("/music/a b.mp3")}},
    };
    Transport.Answers[{1, PlayerRequestPositionOrLength}] = 200;
    FoundControl();
    for (const Case& one : cases) {
        Transport.Messages.clear();
        one.Operation(Control);
        EXPECT_EQ(Transport.Messages, one.Expected) << one.Name;
    }
    EXPECT_TRUE(Dialogs.Messages.empty());
}

TEST_F(WinAMP_ControlTest, AnswersBecomeResults) {
    FoundControl();
    const std::pair<std::int32_t, std::string> statuses[] = {
        {1, "PLAYING"}, {3, "PAUSED"}, {0, "STOPPED"}, {2, "STOPPED"}, {-1, "STOPPED"}};
    for (const auto& [answer, text] : statuses) {
        Transport.Answers[{0, PlayerRequestStatus}] = answer;
        EXPECT_EQ(Control.GetWinampStatus(), text) << answer;
    }
    const std::pair<std::int32_t, long> positions[] = {{1999, 1}, {-1, -1}, {0, 0}, {999, 0}, {61000, 61}, {-1500, -1}};
    for (const auto& [answer, seconds] : positions) {
        Transport.Answers[{0, PlayerRequestPositionOrLength}] = answer;
        EXPECT_EQ(Control.GetWinampPosition(), seconds) << answer;
    }
    Transport.Answers[{1, PlayerRequestPositionOrLength}] = -1;
    EXPECT_EQ(Control.GetWinampTrackLength(), -1);
    Transport.Answers[{1, PlayerRequestPositionOrLength}] = 245;
    EXPECT_EQ(Control.GetWinampTrackLength(), 245);

    const std::pair<std::int32_t, std::string> versions[] = {{500, "UNKNOWN"}, {0xFFF, "UNKNOWN"}, {0, "UNKNOWN"},
                                                             {8293, "2.065"},  {0x1000, "1.000"},  {0x5A1F3, "5.A1F3"}};
    for (const auto& [answer, text] : versions) {
        Transport.Answers[{0, PlayerRequestVersion}] = answer;
        EXPECT_EQ(Control.GetWinampVersion(), text) << answer;
    }
}

TEST_F(WinAMP_ControlTest, WithoutAWindowEveryOperationComplainsOnceAndSendsNothing) {
    // With a length of 200 scripted, a seek to 10 would be in range, so its refusal can come from
    // nothing but the missing window.
    Transport.Answers[{1, PlayerRequestPositionOrLength}] = 200;
    const std::function<void()> operations[] = {
        [&] { Control.SendWinampCommand(PlayerCommandPlay); },
        [&] { Control.ClearWinampPlaylist(); },
        [&] { EXPECT_EQ(Control.GetWinampStatus(), ""); },
        [&] { EXPECT_EQ(Control.GetWinampPosition(), 0); },
        [&] { EXPECT_EQ(Control.GetWinampTrackLength(), 0); },
        [&] { Control.SeekWinamp(10); },
        [&] { Control.SetWinampVolume(128); },
        [&] { Control.SetWinampPanning(0); },
        [&] { EXPECT_EQ(Control.GetWinampVersion(), ""); },
    };
    for (std::size_t k = 0; k < std::size(operations); ++k) {
        Dialogs.Messages.clear();
        operations[k]();
        // An assert, because the lines below index the first message. The count of one matters
        // most for SeekWinamp, which asks for the length on its way and could complain a second
        // time.
        ASSERT_EQ(Dialogs.Messages.size(), 1u) << "operation " << k;
        EXPECT_EQ(Dialogs.Messages[0].Text, "WinAMP window not found yet...");
        EXPECT_EQ(Dialogs.Messages[0].Title, "WinAMP Not Found");
        EXPECT_EQ(Dialogs.Messages[0].Icon, MessageIcon::Critical);
        EXPECT_EQ(Dialogs.Messages[0].Buttons, MessageButtons::OK);
    }
    Dialogs.Messages.clear();
    // Adding a file is the exception: without a window it does nothing and shows no dialog.
    AddFileToWinamp(Control, "/music/a.mp3");
    EXPECT_TRUE(Dialogs.Messages.empty());
    // Messages is not cleared in this test, so this covers the whole table above as well.
    EXPECT_TRUE(Transport.Messages.empty());
}

TEST_F(WinAMP_ControlTest, StartWithoutAPlayerPathFailsAndOneThatAnswersIsNotStartedAgain) {
    // With an empty path it fails before it even looks for a window, hence no class name recorded.
    EXPECT_FALSE(Control.StartWinamp());
    EXPECT_TRUE(Transport.FoundClasses.empty());

    // The path names no program: a start would fail, so true means nothing was started.
    ExePath = "/nonexistent/ovplayer";
    EXPECT_TRUE(Control.StartWinamp());
    // With no window to find, the start is really attempted and fails on the path that names no
    // program.
    Transport.WindowToFind = 0;
    EXPECT_FALSE(Control.StartWinamp());
    // StartWinamp never sets the handle; only a find does.
    EXPECT_EQ(Control.WinampWindow(), 0);
}

TEST_F(WinAMP_ControlTest, SongFileExistsTellsMissingFromBroken) {
    TempFolder folder;
    WriteBytes(folder.Path() + "song.mp3", "x");
    EXPECT_TRUE(Control.SongFileExists(folder.Path() + "song.mp3"));
    // A missing file, a missing folder and a file used as a folder all count as plain absence and
    // bring no dialog.
    EXPECT_FALSE(Control.SongFileExists(folder.Path() + "missing.mp3"));
    EXPECT_FALSE(Control.SongFileExists(folder.Path() + "gone/song.mp3"));
    EXPECT_FALSE(Control.SongFileExists(folder.Path() + "song.mp3/inside.mp3"));  // a file where a folder should be
    EXPECT_TRUE(Dialogs.Messages.empty());

    // A link loop is neither there nor missing: the user hears of it, and it is not played.
    std::filesystem::create_symlink(folder.Path() + "b.mp3", folder.Path() + "a.mp3");
    // Each link names the other; a link may be created before its target exists, so the first one
    // can point at b.mp3 already.
    std::filesystem::create_symlink(folder.Path() + "a.mp3", folder.Path() + "b.mp3");
    EXPECT_FALSE(Control.SongFileExists(folder.Path() + "a.mp3"));
    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    // 40 is the Linux number for ELOOP, and the text is the system's own, so this expectation is
    // tied to that platform.
    EXPECT_EQ(Dialogs.Messages[0].Text, "Error Number: 40\n\r Too many levels of symbolic links");
    EXPECT_EQ(Dialogs.Messages[0].Title, "Error");
    EXPECT_EQ(Dialogs.Messages[0].Buttons, MessageButtons::OK);
}

}  // namespace
