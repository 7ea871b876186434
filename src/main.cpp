#include <QApplication>
#include <memory>

#include "extras/ProgramSettingsNames.h"
#include "frame/FrameCommands.h"
#include "frame/QtJukeBoxFileDialog.h"
#include "frame/frmMDIForm1.h"
#include "platform/QtUserDialogs.h"
#include "program/Main.h"
#include "program/QtStartupWindows.h"
#include "startup/App.h"
#include "startup/AppFolderRule.h"
#include "startup/NoDisplayGuard.h"

int main(int argc, char* argv[]) {
    const std::unique_ptr<QApplication> application = MakeApplicationOnTheDisplay(argc, argv);
    QApplication::setOrganizationName(ProgramOrganizationName);
    QApplication::setApplicationName(ProgramApplicationName);

    const AppFolderRule folders = AppFolderRule::ForThisProgram();
    MakeFolders(folders.AppFolder());
    App app(folders.AppFolder());
    frmMDIForm1 frame;
    frame.RestoreGeometry();
    QtUserDialogs dialogs(&frame);
    QtJukeBoxFileDialog fileDialog(&frame);
    const PlayerSearchPlaces playerPlaces = PlayerSearchPlaces::ForThisProgram();
    FrameCommands commands(app, frame, {dialogs, fileDialog, folders, nullptr, {}, playerPlaces});
    QtStartupWindows windows(app.CancelSearch, folders, &frame);
    const RuntimeFileCheck runtimeFile = RuntimeFileCheck::ForThisMachine();
    StartupParts parts{dialogs, windows, commands.Registry(), runtimeFile, nullptr, {}, playerPlaces};
    // Without its runtime file the program ends after saying so: no window was opened.
    if (!Main(app, parts)) return 1;
    if (!frame.isVisible()) frame.show();
    // The keyboard goes to the frame once the start-up's own windows are gone.
    frame.activateWindow();
    // The program ends with its frame, whatever other window (the help) is still open; the
    // process-wide values go after the frame and its child windows.
    QObject::connect(&frame, &frmMDIForm1::Closed, application.get(), &QCoreApplication::quit, Qt::QueuedConnection);
    return application->exec();
}
