#include <QApplication>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "desktop/ProgramCommandLine.h"
#include "desktop/ProgramHandOvers.h"
#include "desktop/SessionBus.h"
#include "desktop/WindowToFront.h"
#include "extras/ProgramSettingsNames.h"
#include "frame/frmMDIForm1.h"
#include "platform/ProgramInstanceSocket.h"
#include "program/ProgramParts.h"
#include "startup/App.h"
#include "startup/AppFolderRule.h"
#include "startup/NoDisplayGuard.h"

namespace {

// How long a second start tries to reach the program that holds the lock, which may be
// between taking it and listening.
constexpr std::chrono::seconds HandOverWait{10};

std::string WorkingFolder() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::string() : folder.string();
}

}  // namespace

int main(int argc, char* argv[]) {
    const ProgramCommandLine commandLine =
        ReadProgramCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), WorkingFolder());
    if (commandLine.What != ProgramCommandLine::Action::Start) {
        const bool refused = commandLine.What == ProgramCommandLine::Action::Refuse;
        std::fputs((commandLine.Text + (refused ? "\n" : "")).c_str(), refused ? stderr : stdout);
        return commandLine.ExitStatus;
    }
    // Made before the claim below: a start made again on a busy display must not find its
    // own lock. Without a display the program says so and ends, handing nothing over.
    int toolkitArgumentCount = 0;
    LeaveTheSessionBusUnstartedWhenThereIsNone();
    const std::unique_ptr<QApplication> application = MakeApplicationOnTheDisplay(argc, argv, toolkitArgumentCount);

    // One program per user: two would each save the same library and jukebox files, the
    // later save undoing the other's work. The lock lives in the data folder it protects.
    const AppFolderRule folders = AppFolderRule::ForThisProgram();
    MakeFolders(folders.AppFolder());
    ProgramInstanceSocket instance(ProgramInstanceSocket::FolderForThisUser(), folders.AppFolder());
    switch (instance.ClaimOrFind()) {
        case ProgramInstanceSocket::Claim::AnotherRuns:
            if (instance.HandOver(commandLine.JukeBoxFile, std::chrono::steady_clock::now() + HandOverWait)) return 0;
            std::fprintf(stderr, "ovrane: Ovrane runs already for this user but does not answer\n");
            return 1;
        case ProgramInstanceSocket::Claim::Failed:
            std::fprintf(stderr,
                         "ovrane: cannot tell whether Ovrane runs already: neither %s nor %s is this user's alone\n",
                         folders.AppFolder().c_str(), ProgramInstanceSocket::FolderForThisUser().c_str());
            break;
        case ProgramInstanceSocket::Claim::First: break;
    }

    QApplication::setOrganizationName(ProgramOrganizationName);
    QApplication::setApplicationName(ProgramApplicationName);

    App app(folders.AppFolder());
    const std::unique_ptr<ProgramParts> parts =
        MakeProgramParts(app, {.Folders = folders,
                               .RuntimeFile = RuntimeFileCheck::ForThisMachine(),
                               .Drives = nullptr,
                               .PlayerPlaces = PlayerSearchPlaces::ForThisProgram(),
                               .PlayerOnTheSessionBus = true});
    frmMDIForm1& frame = parts->Frame;
    frame.RestoreGeometry();
    ProgramHandOvers handOvers(instance, [&](const std::string& file) {
        if (!file.empty()) parts->Commands.FileCommands().OpenNamedFile(file);
        BringWindowToFront(&frame);
    });
    parts->Startup.JukeBoxFileToOpen = commandLine.JukeBoxFile;
    // Without its runtime file the program ends after saying so: no window was opened.
    if (!Main(app, parts->Startup)) return 1;
    // From here on the library follows the music folders, unless the person switched it off.
    parts->Commands.StartWatchingMusicFolders();
    if (!frame.isVisible()) frame.show();
    // The keyboard goes to the frame once the start-up's own windows are gone.
    frame.activateWindow();
    handOvers.StartUpDone();
    // The program ends with its frame, whatever other window (the help) is still open; the
    // process-wide values go after the frame and its child windows.
    QObject::connect(&frame, &frmMDIForm1::Closed, application.get(), &QCoreApplication::quit, Qt::QueuedConnection);
    return application->exec();
}
